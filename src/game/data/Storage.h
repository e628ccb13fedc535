#pragma once
#include <map>
#include <memory>
#include <string>

namespace engine {
class Prefs;
}

// Signed settings: each value sits in the preference store beside an MD5 tag of
// the value wrapped in the store key, so a value edited outside the game reads
// as the caller's default.
class Storage {
 public:
  static inline const std::string TypeInfos = "useInfo";
  static inline const std::string TypeSound = "sound";
  static inline const std::string TypeVersion = "version";
  static inline const std::string CurVersion = "1.0";
  static inline const std::string TypeRefuseNotification = "refusenotification";
  static inline const std::string TypeLocalization = "localization";
  static inline const std::string TypeGameData = "gameData";

  // The store key; the signing text until Init.
  static std::string iemi;

  // The preference store behind the settings; nullptr unbinds it.
  static void Bind(engine::Prefs* prefs);
  // The bound store, else the engine's, else an in-memory one (with a log line).
  static engine::Prefs& Prefs();

  static void Init(const std::string& iemi);
  static std::string ReadConfig(const std::string& type, const std::string& defaultValue);
  static void WriteConfig(const std::string& type, const std::string& value);
  static std::string md5(const std::string& input);
  static void SaveConfig();
  static void RemoveAllConfig();
  // Deletes the value and its tag.
  static void RemoveConfig(const std::string& type);

 private:
  static std::string ValueKey(const std::string& type) { return "key_" + type; }
  static std::string TagKey(const std::string& type) { return "key_" + type + "_s"; }
  static std::string Tag(const std::string& value) { return md5(iemi + value + iemi); }

  static engine::Prefs* bound;
  static std::unique_ptr<engine::Prefs> owned;
  // Per type, the entries whose failed check was last logged.
  static std::map<std::string, std::string> reported;
};
