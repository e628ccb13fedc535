#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Persistent key-value store of text and integer entries. Every set is written
// through to an SQLite file at once; reads come from an in-memory copy. When the
// file cannot be opened or written, the store carries on in memory only.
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

  // A fresh store lives in memory until Open succeeds.
  Prefs() = default;
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // $XDG_DATA_HOME/hexdots, else ~/.local/share/hexdots.
  static std::filesystem::path DefaultFolder();

  // Opens (creating if needed) folder/prefs.sqlite3 and loads its entries.
  // On failure the store keeps its current entries in memory; returns false.
  bool Open(const std::filesystem::path& folder);
  void Close();
  bool InMemory() const { return db_ == nullptr; }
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
  // Moves everything written so far into the main database file.
  bool Save();

  std::vector<std::string> Keys() const;
  std::vector<Entry> Entries() const;

 private:
  bool OpenFile(const std::filesystem::path& file);
  bool Exec(const char* sql);
  bool LoadAll();
  bool WriteEntry(const Entry& entry);
  bool RunStatement(sqlite3_stmt* stmt);
  void Persist(const std::vector<const Entry*>& changed);
  void PersistDelete(const std::string* key);
  void FallBackToMemory(const std::string& why);

  std::map<std::string, Entry> cache_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* removeAll_ = nullptr;
  std::filesystem::path path_;
};

}  // namespace engine
