/*
 * Fills an AppData from a JSON record and counts the record's members of the wrong type, both by
 * walking one table that pairs JSON names with fields.
 */
#include "game/promo/AppData.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace {

using Member = std::pair<const char*, std::string AppData::*>;
// A field left out of this table is neither read by FromJson nor counted by NonTextMembers.
constexpr Member kMembers[] = {
    {"app_id", &AppData::app_id},
    {"application_name", &AppData::application_name},
    {"application_link", &AppData::application_link},
    {"banner", &AppData::banner},
    {"package_name", &AppData::package_name},
    {"privacy_link", &AppData::privacy_link},
    {"is_approve", &AppData::is_approve},
    {"account_id", &AppData::account_id},
    {"icon_link", &AppData::icon_link},
    {"desc", &AppData::desc},
    {"interstitial", &AppData::interstitial},
    {"native", &AppData::native},
    {"account_name", &AppData::account_name},
    {"account_link", &AppData::account_link},
    {"status", &AppData::status},
};

}  // namespace

AppData AppData::FromJson(const nlohmann::json& record) {
  AppData app;
  if (!record.is_object()) return app;
  for (const auto& [name, member] : kMembers) {
    auto found = record.find(name);
    // get<std::string>() throws on other types, so the check leaves such a field at its default
    // instead.
    if (found != record.end() && found->is_string()) app.*member = found->get<std::string>();
  }
  return app;
}

int AppData::NonTextMembers(const nlohmann::json& record) {
  // Something other than an object counts as one mismatch, so it cannot pass as a record with
  // none.
  if (!record.is_object()) return 1;
  int count = 0;
  for (const auto& [name, member] : kMembers) {
    auto found = record.find(name);
    // Absent names do not count, but null does: {"status": 1, "desc": null} gives 2.
    if (found != record.end() && !found->is_string()) ++count;
  }
  return count;
}

bool AppData::Complete() const {
  return !application_name.empty() && !icon_link.empty() && !application_link.empty();
}
