/*
 * A change goes into cache_ and is marked in unsaved_ or clearAll_; WriteUnsaved then passes the
 * marks and the map to the PrefsFile in one Write. The marks are cleared only when that succeeds,
 * so a failed change is carried along by the next set, Save, Tick or Close. reopen_ is the other
 * pending state: the open asked for a retry, and Tick then calls Reopen, which merges the marked
 * changes over what the file holds.
 */
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/PlatformServices.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsFile.h"

// What the store does the same wherever it keeps its entries: answers from its
// in-memory copy, marks what changed as unsaved and has its file half write it.
namespace engine {
namespace {

// With no platform installed the store gets no file half and works in memory only, which is why
// file_ is checked for null.
std::unique_ptr<PrefsFile> PlatformFile() {
  PlatformServices* platform = InstalledPlatform();
  return platform ? platform->MakePrefsFile() : nullptr;
}

}  // namespace

Prefs::Prefs() : Prefs(PlatformFile()) {}

Prefs::Prefs(std::unique_ptr<PrefsFile> file) : file_(std::move(file)) {}

Prefs::~Prefs() {
  Close();
}

bool Prefs::InMemory() const {
  return !file_ || !file_->IsOpen();
}

bool Prefs::ReadOnly() const {
  return file_ && file_->ReadOnly();
}

bool Prefs::CanWrite() const {
  return !InMemory() && !ReadOnly();
}

bool Prefs::Open(const std::filesystem::path& folder) {
  Close();
  path_ = folder / kFileName;
  if (!file_) {
    Log::Error("Prefs: this platform keeps no preference file; settings are kept in memory only");
    return false;
  }
  // The retry wish is kept even when the open failed, so Tick can try again later. A failed open
  // leaves the entries and their marks alone.
  PrefsFile::Opened opened = file_->Open(path_);
  reopen_ = opened.retry;
  if (!opened.open) return false;
  if (opened.blank) {
    cache_.clear();
    return true;
  }
  cache_ = std::move(opened.entries);
  unsaved_.clear();
  clearAll_ = false;
  return true;
}

// Only reached with reopen_ set, which Open does only when file_ exists. If the store still cannot
// take writes, the copy in memory stays as it is.
void Prefs::Reopen() {
  PrefsFile::Opened opened = file_->Reopen();
  reopen_ = opened.retry;
  if (!CanWrite()) return;
  TakeOver(opened.blank ? PrefsFile::Entries{} : std::move(opened.entries));
  retryAt_ = -1;
  Log::Info("Prefs: " + file_->Name() + " can be written again");
  WriteUnsaved();
}

// Example: the file holds a=1 and b=2, and this run deleted b and set c=3. unsaved_ is {b, c}, so
// b is erased, c is added, and the result is a=1, c=3. The marks stay, since the file still lacks
// these changes until WriteUnsaved.
void Prefs::TakeOver(PrefsFile::Entries stored) {
  // What this run changed goes over what the file holds; the rest is the file's.
  if (clearAll_) stored.clear();
  for (const std::string& key : unsaved_) {
    auto mine = cache_.find(key);
    if (mine != cache_.end())
      stored[key] = mine->second;
    else
      stored.erase(key);
  }
  cache_ = std::move(stored);
}

// The last write must come before the file half closes. BeforeClose lets that write wait longer
// for a lock.
void Prefs::Close() {
  if (CanWrite() && HasUnsaved()) {
    file_->BeforeClose();
    if (!WriteUnsaved())
      Log::Error("Prefs: settings changed in this run could not be written to " + file_->Name());
  }
  reopen_ = false;
  if (file_) file_->Close();
}

// Asks CanWrite first because WriteUnsaved returns true when nothing is pending, even for a store
// without a file.
bool Prefs::Save() {
  return CanWrite() && WriteUnsaved() && file_->Flush();
}

bool Prefs::WriteUnsaved() {
  if (!HasUnsaved()) return true;
  if (!CanWrite()) return false;
  std::string why;
  if (!file_->Write(clearAll_, unsaved_, cache_, why)) {
    ReportWriteFailure(why);
    return false;
  }
  unsaved_.clear();
  clearAll_ = false;
  retryAt_ = -1;
  // Logged only after a reported failure, so ordinary saves write no line; clearing failing_ lets
  // the next fault be reported again.
  if (failing_) Log::Info("Prefs: the unsaved settings are now written to " + file_->Name());
  failing_ = false;
  return true;
}

void Prefs::ReportWriteFailure(const std::string& why) {
  if (failing_) return;  // one line per fault, not per save
  failing_ = true;
  Log::Error("Prefs: cannot write " + file_->Name() + ": " + why +
             "; the settings are kept in memory and written at the next save that can");
}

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

// Marks all keys before the single WriteUnsaved, so they reach the file together in one Write.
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
  // The key is now marked but absent from cache_, which is how Write knows to remove it.
  MarkUnsaved(key);
  WriteUnsaved();
}

void Prefs::DeleteAll() {
  cache_.clear();
  // clearAll_ covers the earlier marks. Keys set afterwards are marked anew and written after the
  // clearing.
  unsaved_.clear();
  clearAll_ = true;
  WriteUnsaved();
}

void Prefs::MarkUnsaved(const std::string& key) {
  unsaved_.insert(key);
}

void Prefs::Tick(double now) {
  if (!reopen_ && (!CanWrite() || !HasUnsaved())) return;
  // A negative retryAt_ means no retry is scheduled. The first call with something pending only
  // sets the time: at now = 10 the first attempt comes at 12.
  if (retryAt_ < 0) retryAt_ = now + kRetrySeconds;
  if (now < retryAt_) return;
  // Scheduled before the attempt, so a failure waits another full interval, while a success resets
  // retryAt_ to -1.
  retryAt_ = now + kRetrySeconds;
  if (reopen_)
    Reopen();
  else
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
