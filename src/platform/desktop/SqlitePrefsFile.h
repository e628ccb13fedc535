#pragma once
#include <filesystem>
#include <string>

#include "engine/prefs/PrefsFile.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The desktop's preference file: one SQLite database in WAL mode, a row an entry.
// A file that is not one of ours is moved aside to a name with the time in it and a
// fresh one made; a read-only file or folder is read and takes no writes; a lock held
// by another process is waited for at most Prefs::kSaveWaitMs per write.
class SqlitePrefsFile : public PrefsFile {
 public:
  SqlitePrefsFile() = default;
  ~SqlitePrefsFile() override;
  SqlitePrefsFile(const SqlitePrefsFile&) = delete;
  SqlitePrefsFile& operator=(const SqlitePrefsFile&) = delete;

  Opened Open(const std::filesystem::path& file) override;
  bool IsOpen() const override { return db_ != nullptr; }
  bool ReadOnly() const override { return readOnly_; }
  std::string Name() const override { return path_.string(); }
  bool Write(bool clearAll, const std::set<std::string>& keys, const Entries& entries,
             std::string& why) override;
  bool Flush() override;
  void BeforeClose() override;
  void Close() override { CloseFile(); }

 private:
  enum class Outcome { Opened, Foreign, Failed };

  bool OpenFile();
  Outcome OpenReadWrite(std::string& why);
  bool OpenReadOnly(const std::string& reason);
  bool ReplaceForeign(const std::string& why);
  std::string CheckOurs();
  bool PrepareStatements();
  bool Exec(const char* sql);
  bool LoadAll();
  bool WriteEntry(const PrefsEntry& entry);
  bool RemoveEntry(const std::string& key);
  bool RunStatement(sqlite3_stmt* stmt);
  void CloseFile();
  void FallBackToMemory(const std::string& why);

  std::filesystem::path path_;
  Entries loaded_;      // what the last open read
  bool blank_ = false;  // the last open found a read-only store with nothing in it
  bool readOnly_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* removeAll_ = nullptr;
};

}  // namespace engine
