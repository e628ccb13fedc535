#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/PrefsEntry.h"

namespace engine {

class PrefsFile;

// Persistent key-value store of text and integer entries. Every set is written
// through at once to the platform's file half (PrefsFile: an SQLite file on the
// desktop); reads come from an in-memory copy.
//
// Faults never stop the game and never lose what is committed:
// - a write that fails (full disk, a lock held elsewhere) keeps its entries
//   marked unsaved; the next save that can, a retry a little later, or closing
//   the store writes them;
// - a store that cannot take writes at its open for a fault that may pass (a full
//   disk, an I/O error) is opened again at that retry, and then written;
// - a second game on the same folder reads the store and keeps its saves in memory;
// - a lock held by another process is waited for at most kSaveWaitMs per save;
// - a file that is not one of ours is moved aside to a name with the time in it
//   and a fresh store is made;
// - a read-only file or folder is read, and saves stay in memory.
// Each of these writes one log line.
class Prefs {
 public:
  using Kind = PrefsEntry::Kind;
  using Entry = PrefsEntry;

  static constexpr const char* kFileName = "prefs.sqlite3";
  // Longest wait for another process's lock during play: a few frames at most.
  static constexpr int kSaveWaitMs = 50;
  // Opening and closing are no frames, so they may wait longer for a lock.
  static constexpr int kOpenWaitMs = 2000;
  // Unsaved entries are tried again this often (seconds, by Tick).
  static constexpr double kRetrySeconds = 2.0;

  // A fresh store lives in memory until Open succeeds; its file half comes from the
  // installed platform unless one is given.
  Prefs();
  explicit Prefs(std::unique_ptr<PrefsFile> file);
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // $XDG_DATA_HOME/hexdots, else ~/.local/share/hexdots.
  static std::filesystem::path DefaultFolder();

  // Opens (creating if needed) folder/prefs.sqlite3 and loads its entries.
  // Returns false when no file could be used: the store keeps its current
  // entries in memory. A read-only store is loaded and counts as opened.
  bool Open(const std::filesystem::path& folder);
  // Writes what is unsaved (waiting up to kOpenWaitMs for a lock), then closes.
  void Close();
  bool InMemory() const;
  bool ReadOnly() const;
  // Entries set (or deleted) in memory that the file does not hold yet.
  bool HasUnsaved() const { return clearAll_ || !unsaved_.empty(); }
  const std::filesystem::path& FilePath() const { return path_; }

  std::string GetString(const std::string& key, const std::string& def = "") const;
  int GetInt(const std::string& key, int def = 0) const;
  void SetString(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, int value);
  // Sets several text entries in one transaction: after a crash either all or none are stored.
  void SetStrings(const std::vector<std::pair<std::string, std::string>>& entries);
  bool Has(const std::string& key) const;
  void Delete(const std::string& key);
  void DeleteAll();
  // Writes what is unsaved, then moves everything written so far into the main database file.
  bool Save();
  // Writes the unsaved entries now; true when the file holds everything.
  bool WriteUnsaved();
  // Called once a frame with the unscaled time: every kRetrySeconds retries unsaved entries, or
  // opens again a store that a passing fault kept from taking writes.
  void Tick(double now);

  std::vector<std::string> Keys() const;
  std::vector<Entry> Entries() const;

 private:
  void MarkUnsaved(const std::string& key);
  // The store can take writes now: it is open, and not read-only.
  bool CanWrite() const;
  void ReportWriteFailure(const std::string& why);
  // The retry of an open that a passing fault kept from taking writes; once it can, what is
  // unsaved goes over what the file holds and is written.
  void Reopen();
  void TakeOver(std::map<std::string, Entry> stored);

  std::unique_ptr<PrefsFile> file_;
  std::map<std::string, Entry> cache_;
  std::set<std::string> unsaved_;  // keys whose value (or absence) the file lacks
  bool clearAll_ = false;          // a DeleteAll the file lacks
  bool failing_ = false;           // the current write fault has been logged
  bool reopen_ = false;            // the open asked for a retry
  double retryAt_ = -1;
  std::filesystem::path path_;
};

}  // namespace engine
