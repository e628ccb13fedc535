#pragma once
#include <filesystem>
#include <string>

#include "engine/prefs/PrefsFile.h"
#include "platform/desktop/StoreLock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The desktop's preference file: one SQLite database in WAL mode, a row an entry.
// A file that is not one of ours is moved aside to a name with the time in it and a
// fresh one made; a read-only file or folder is read and takes no writes; a lock held
// by another process is waited for at most Prefs::kSaveWaitMs per write. One game at a
// time writes a folder's store (StoreLock); a second one reads it and takes no writes.
class SqlitePrefsFile : public PrefsFile {
 public:
  SqlitePrefsFile() = default;
  ~SqlitePrefsFile() override;
  SqlitePrefsFile(const SqlitePrefsFile&) = delete;
  SqlitePrefsFile& operator=(const SqlitePrefsFile&) = delete;

  Opened Open(const std::filesystem::path& file) override;
  Opened Reopen() override;
  bool IsOpen() const override { return db_ != nullptr; }
  bool ReadOnly() const override { return readOnly_; }
  std::string Name() const override { return path_.string(); }
  bool Write(bool clearAll, const std::set<std::string>& keys, const Entries& entries,
             std::string& why) override;
  bool Flush() override;
  void BeforeClose() override;
  void Close() override;

 private:
  enum class Outcome { Opened, Foreign, Failed };

  bool OpenFile();
  // The lock first, so a second game never writes, nor moves aside, what the first is using.
  bool OpenLocked(bool isFolder, bool exists);
  // A -wal or -shm file that is a symbolic link, which SQLite would follow: "" when none.
  std::string LinkedJournal() const;
  Outcome OpenReadWrite(std::string& why);
  bool OpenReadOnly(const std::string& reason);
  bool ReplaceForeign(const std::string& why);
  std::string CheckOurs();
  bool PrepareStatements();
  bool Exec(const char* sql);
  bool LoadAll();
  // One transaction of Write; a failure leaves its reason in `why` and its code in lastFault_.
  bool WriteOnce(bool clearAll, const std::set<std::string>& keys, const Entries& entries,
                 std::string& why);
  bool WriteEntry(const PrefsEntry& entry);
  bool RemoveEntry(const std::string& key);
  bool RunStatement(sqlite3_stmt* stmt);
  void CloseFile();
  void FallBackToMemory(const std::string& why);
  // A line about the open, unless a retry meets the same passing fault again.
  void Say(const std::string& line) const;

  std::filesystem::path path_;
  Entries loaded_;      // what the last open read
  bool blank_ = false;  // the last open found a read-only store with nothing in it
  bool readOnly_ = false;
  bool passing_ = false;   // the last open met a fault that may pass
  bool retrying_ = false;  // within Reopen
  int lastFault_ = 0;      // SQLite's code for the last failed write
  StoreLock lock_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* removeAll_ = nullptr;
};

}  // namespace engine
