#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Persistent key-value store of text and integer entries. Every set is written
// through to an SQLite file at once; reads come from an in-memory copy.
//
// Faults never stop the game and never lose what is committed:
// - a write that fails (full disk, a lock held elsewhere) keeps its entries
//   marked unsaved; the next save that can, a retry a little later, or closing
//   the store writes them;
// - a lock held by another process is waited for at most kSaveWaitMs per save;
// - a file that is not one of ours is moved aside to a name with the time in it
//   and a fresh store is made;
// - a read-only file or folder is read, and saves stay in memory.
// Each of these writes one log line.
class Prefs {
 public:
  enum class Kind { Text, Integer };
  struct Entry {
    std::string key;
    Kind kind = Kind::Text;
    std::string text;
    int64_t integer = 0;
  };

  static constexpr const char* kFileName = "prefs.sqlite3";
  // Longest wait for another process's lock during play: a few frames at most.
  static constexpr int kSaveWaitMs = 50;
  // Opening and closing are no frames, so they may wait longer for a lock.
  static constexpr int kOpenWaitMs = 2000;
  // Unsaved entries are tried again this often (seconds, by Tick).
  static constexpr double kRetrySeconds = 2.0;

  // A fresh store lives in memory until Open succeeds.
  Prefs() = default;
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
  bool ReadOnly() const { return readOnly_; }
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
  // Called once a frame with the unscaled time: retries unsaved entries every kRetrySeconds.
  void Tick(double now);

  std::vector<std::string> Keys() const;
  std::vector<Entry> Entries() const;

 private:
  void MarkUnsaved(const std::string& key);
  // The store can take writes now: it is open, and not read-only.
  bool CanWrite() const;
  void ReportWriteFailure(const std::string& why);

  std::map<std::string, Entry> cache_;
  std::set<std::string> unsaved_;  // keys whose value (or absence) the file lacks
  bool clearAll_ = false;          // a DeleteAll the file lacks
  bool failing_ = false;           // the current write fault has been logged
  bool readOnly_ = false;
  double retryAt_ = -1;
  std::filesystem::path path_;
#ifdef __EMSCRIPTEN__
  // The browser's localStorage: one item per write, holding all of that write's
  // entries, so a setting and its tag never part (see WebPrefs.cpp).
  bool LoadItems();
  bool WriteItem(const std::string& item, std::string& why);
  std::map<std::string, std::string> home_;  // key -> the item that holds it
  int64_t serial_ = 0;
  bool available_ = false;
#else
  enum class Outcome { Opened, Foreign, Failed };

  Outcome OpenReadWrite(std::string& why);
  bool OpenReadOnly(const std::string& reason);
  bool ReplaceForeign(const std::string& why);
  std::string CheckOurs();
  bool PrepareStatements();
  bool Exec(const char* sql);
  bool LoadAll();
  bool WriteEntry(const Entry& entry);
  bool RemoveEntry(const std::string& key);
  bool RunStatement(sqlite3_stmt* stmt);
  void CloseFile();
  void FallBackToMemory(const std::string& why);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* removeAll_ = nullptr;
#endif
};

}  // namespace engine
