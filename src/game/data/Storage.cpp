/*
 * Stores each setting as a value entry and a tag entry, and hands a stored value back only when
 * the tag recomputed from it matches. Reads and writes go through Prefs(), which picks the store
 * at each call. Tags depend on iemi, so Init must run before settings written under its key can be
 * read.
 */
#include "game/data/Storage.h"

#include "BuildSettings.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Md5.h"
#include "engine/prefs/Prefs.h"

std::string Storage::iemi = build::kSigningText;
engine::Prefs* Storage::bound = nullptr;
std::unique_ptr<engine::Prefs> Storage::owned;
std::map<std::string, std::string> Storage::reported;

void Storage::Bind(engine::Prefs* prefs) {
  bound = prefs;
  reported.clear();
}

engine::Prefs& Storage::Prefs() {
  if (bound) return *bound;
  if (engine::Engine::Exists() && engine::Engine::Get().prefs())
    return *engine::Engine::Get().prefs();
  // Made on first need. Once a store is bound or the engine has one, that one is used and settings
  // written here are not carried over.
  if (!owned) {
    engine::Log::Error("Storage: no preference store bound; settings are kept in memory only");
    owned = std::make_unique<engine::Prefs>();
  }
  return *owned;
}

void Storage::Init(const std::string& key) {
  iemi = key + build::kSigningText;
  // After a key change the old version tag no longer matches, so the read gives "null" and the
  // version is signed again.
  if (ReadConfig(TypeVersion, "null") != CurVersion) WriteConfig(TypeVersion, CurVersion);
}

std::string Storage::ReadConfig(const std::string& type, const std::string& defaultValue) {
  const engine::Prefs& prefs = Prefs();
  const std::string value = prefs.GetString(ValueKey(type), defaultValue);
  const std::string tag = prefs.GetString(TagKey(type), "");
  if (Tag(value) == tag) return value;
  // A setting that was never written is no fault; one that fails its check is,
  // reported once however often the same entries are read.
  if ((prefs.Has(ValueKey(type)) || prefs.Has(TagKey(type))) &&
      reported[type] != value + '\n' + tag) {
    reported[type] = value + '\n' + tag;
    engine::Log::Error("Storage: setting \"" + type +
                       "\" fails its signature check; using the default");
  }
  return defaultValue;
}

void Storage::WriteConfig(const std::string& type, const std::string& value) {
  // Value and tag go in one transaction: a crash between them would leave the setting unreadable.
  Prefs().SetStrings({{ValueKey(type), value}, {TagKey(type), Tag(value)}});
}

std::string Storage::md5(const std::string& input) {
  return engine::Md5(input);
}

void Storage::SaveConfig() {
  Prefs().Save();
}

void Storage::RemoveAllConfig() {
  Prefs().DeleteAll();
}

void Storage::RemoveConfig(const std::string& type) {
  Prefs().Delete(ValueKey(type));
  Prefs().Delete(TagKey(type));
}
