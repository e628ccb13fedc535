// The preference store in the browser, on localStorage. Each write is one item
// named after its first key, "hexdots:" + key, holding every entry of that write
// as JSON: {"n": serial, "entries": {"key": "text" or integer}}. A setting and
// its tag written together land in one item, so no crash or closed tab can
// separate them. When a write moves keys out of older items, those are
// rewritten without them; should the page die in between, the higher serial wins.
// A full storage keeps what changed in memory, marked unsaved, with one log line,
// and the next save (or a retry a little later) stores it all; a storage the
// browser refuses leaves the store in memory only. Of several tabs of the game the
// first is the one writer (the page's Web Lock); the others read and keep their saves
// in memory.
#include "platform/browser/LocalStoragePrefsFile.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "platform/browser/PageCalls.h"

namespace engine {
namespace {
constexpr const char* kPrefix = "hexdots:";
constexpr int kWritten = 0, kFull = 1;  // what the page answers for a write

struct Item {
  int64_t serial = 0;
  std::map<std::string, PrefsEntry> entries;
};

nlohmann::json EntryJson(const PrefsEntry& e) {
  return e.kind == PrefsEntry::Kind::Integer ? nlohmann::json(e.integer) : nlohmann::json(e.text);
}

bool ParseItem(const nlohmann::json& doc, Item& item) {
  if (!doc.is_object() || !doc.contains("n") || !doc["n"].is_number_integer() ||
      !doc.contains("entries") || !doc["entries"].is_object())
    return false;
  item.serial = doc["n"].get<int64_t>();
  for (const auto& [key, value] : doc["entries"].items()) {
    PrefsEntry e{key, PrefsEntry::Kind::Text, "", 0};
    if (value.is_number_integer()) {
      e.kind = PrefsEntry::Kind::Integer;
      e.integer = value.get<int64_t>();
    } else if (value.is_string()) {
      e.text = value.get<std::string>();
    } else {
      return false;
    }
    item.entries[key] = std::move(e);
  }
  return true;
}

// Every item of ours as {name: text}; nothing when the storage cannot be used at all.
std::optional<nlohmann::json> ReadItems() {
  char* text = hexdots_storage_read(kPrefix);
  if (!text) return std::nullopt;
  auto all = nlohmann::json::parse(text, nullptr, false);
  std::free(text);
  if (!all.is_object()) all = nlohmann::json::object();
  return all;
}

std::string ItemName(const std::string& item) {
  return kPrefix + item;
}

}  // namespace

PrefsFile::Opened LocalStoragePrefsFile::Open(const std::filesystem::path&) {
  Opened opened;
  available_ = opened.open = LoadItems(opened.entries);
  readOnly_ = available_ && hexdots_storage_writer() == 0;
  if (readOnly_)
    Log::Error(
        "Prefs: another tab of the game is using the browser's local storage; settings are read "
        "from it and saves are kept in memory");
  else if (available_)
    Log::Info("Prefs: using the browser's local storage");
  return opened;
}

bool LocalStoragePrefsFile::LoadItems(Entries& loaded) {
  auto all = ReadItems();
  if (!all) {
    Log::Error(
        "Prefs: the browser's local storage cannot be used; settings are kept in memory only");
    return false;
  }
  std::vector<std::pair<std::string, Item>> items;
  for (const auto& [name, value] : all->items()) {
    Item item;
    if (!value.is_string() ||
        !ParseItem(nlohmann::json::parse(value.get<std::string>(), nullptr, false), item)) {
      Log::Error("Prefs: ignoring malformed entry \"" + name + "\"");
      continue;
    }
    items.emplace_back(name.substr(std::string(kPrefix).size()), std::move(item));
  }
  // Later writes win: a key found in two items (the page died mid-move) takes the newer.
  std::sort(items.begin(), items.end(),
            [](const auto& a, const auto& b) { return a.second.serial < b.second.serial; });
  home_.clear();
  for (auto& [name, item] : items) {
    serial_ = std::max(serial_, item.serial);
    for (auto& [key, entry] : item.entries) {
      loaded[key] = std::move(entry);
      home_[key] = name;
    }
  }
  return true;
}

// The item as the cache has it now: every key whose home it is.
bool LocalStoragePrefsFile::WriteItem(const std::string& item, const Entries& entries,
                                      std::string& why) {
  nlohmann::json held = nlohmann::json::object();
  for (const auto& [key, home] : home_)
    if (home == item && entries.count(key)) held[key] = EntryJson(entries.at(key));
  const std::string name = ItemName(item);
  int outcome;
  if (held.empty()) {
    outcome = hexdots_storage_remove(name.c_str());
  } else {
    nlohmann::json doc = {{"n", ++serial_}, {"entries", std::move(held)}};
    const std::string text = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    outcome = hexdots_storage_write(name.c_str(), text.c_str());
  }
  if (outcome == kWritten) return true;
  why = outcome == kFull ? "it is full" : "the browser refuses it";
  return false;
}

// Every unsaved key goes into one item (the one the first of them lives in), so
// what one save changed is stored whole or not at all.
bool LocalStoragePrefsFile::Write(bool clearAll, const std::set<std::string>& keys,
                                  const Entries& entries, std::string& why) {
  if (clearAll) {
    for (const auto& [name, value] : ReadItems().value_or(nlohmann::json::object()).items())
      hexdots_storage_remove(name.c_str());
    home_.clear();
  }
  if (keys.empty()) return true;
  const std::string& first = *keys.begin();
  const std::string target = home_.count(first) ? home_[first] : first;
  std::set<std::string> left;  // items the keys move out of
  for (const std::string& key : keys) {
    auto home = home_.find(key);
    if (home != home_.end() && home->second != target) left.insert(home->second);
    if (entries.count(key))
      home_[key] = target;
    else if (home != home_.end())
      home_.erase(home);
  }
  if (!WriteItem(target, entries, why)) return false;
  for (const std::string& old : left)
    WriteItem(old, entries, why);  // the serial settles a failure here
  return true;
}

}  // namespace engine
