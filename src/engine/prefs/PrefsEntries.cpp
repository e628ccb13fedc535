#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/prefs/Prefs.h"

// What the store does the same wherever it keeps its entries: answers from its
// in-memory copy, marks what changed as unsaved and has it written.
namespace engine {

std::filesystem::path Prefs::DefaultFolder() {
  // The XDG rules ignore a relative XDG_DATA_HOME.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "hexdots";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "hexdots";
  return std::filesystem::current_path() / "hexdots";
}

std::string Prefs::GetString(const std::string& key, const std::string& def) const {
  auto it = cache_.find(key);
  return it != cache_.end() && it->second.kind == Kind::Text ? it->second.text : def;
}

int Prefs::GetInt(const std::string& key, int def) const {
  auto it = cache_.find(key);
  if (it == cache_.end() || it->second.kind != Kind::Integer) return def;
  // A 64-bit number put in the file by hand reads as the nearest int, not a wrapped one.
  return static_cast<int>(std::clamp<int64_t>(it->second.integer, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  SetStrings({{key, value}});
}

void Prefs::SetStrings(const std::vector<std::pair<std::string, std::string>>& entries) {
  for (const auto& [key, value] : entries) {
    cache_[key] = Entry{key, Kind::Text, value, 0};
    MarkUnsaved(key);
  }
  WriteUnsaved();
}

void Prefs::SetInt(const std::string& key, int value) {
  cache_[key] = Entry{key, Kind::Integer, "", value};
  MarkUnsaved(key);
  WriteUnsaved();
}

bool Prefs::Has(const std::string& key) const {
  return cache_.count(key) > 0;
}

void Prefs::Delete(const std::string& key) {
  if (cache_.erase(key) == 0) return;
  MarkUnsaved(key);
  WriteUnsaved();
}

void Prefs::DeleteAll() {
  cache_.clear();
  unsaved_.clear();
  clearAll_ = true;
  WriteUnsaved();
}

void Prefs::MarkUnsaved(const std::string& key) {
  unsaved_.insert(key);
}

void Prefs::Tick(double now) {
  if (!CanWrite() || !HasUnsaved()) return;
  if (retryAt_ < 0) retryAt_ = now + kRetrySeconds;
  if (now < retryAt_) return;
  retryAt_ = now + kRetrySeconds;
  WriteUnsaved();
}

std::vector<std::string> Prefs::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(cache_.size());
  for (const auto& [key, entry] : cache_) keys.push_back(key);
  return keys;
}

std::vector<Prefs::Entry> Prefs::Entries() const {
  std::vector<Entry> all;
  all.reserve(cache_.size());
  for (const auto& [key, entry] : cache_) all.push_back(entry);
  return all;
}

}  // namespace engine
