#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

// One application of the maker's promotion feed. Every member is text; only the
// name, the icon address and the link are used.
struct AppData {
  std::string app_id;
  std::string application_name;
  std::string application_link;
  std::string banner;
  std::string package_name;
  std::string privacy_link;
  std::string is_approve;
  std::string account_id;
  std::string icon_link;
  std::string desc;
  std::string interstitial;
  std::string native;
  std::string account_name;
  std::string account_link;
  std::string status;

  // Members are read by name; a missing member, or one that is not text, reads as empty.
  static AppData FromJson(const nlohmann::json& record);
  // How many members the record carries that are not text (they read as empty).
  static int NonTextMembers(const nlohmann::json& record);

  // A record with a name to show, an icon to fetch and a link to open; one
  // that lacks any still takes its place and shows what it has.
  bool Complete() const;
};
