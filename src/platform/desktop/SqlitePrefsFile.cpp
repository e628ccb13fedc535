#include "platform/desktop/SqlitePrefsFile.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
constexpr const char* kTextKind = "text";
constexpr const char* kIntegerKind = "integer";
constexpr const char* kColumns = "key,kind,value";

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)";
constexpr const char* kRemove = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kRemoveAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";

std::string ColumnText(sqlite3_stmt* stmt, int col) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, col))) : "";
}

// The first column of the first row of `sql`, or "" when there is none.
std::string QueryText(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  std::string out;
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      out = ColumnText(stmt, 0);
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(stmt);
  return out;
}

// Faults of the disk, the system or other processes leave the file as it is;
// every other fault says the file is not an SQLite database of ours.
bool IsForeignFault(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_INTERRUPT:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PROTOCOL:
    case SQLITE_NOLFS:
    case SQLITE_AUTH:
    case SQLITE_PERM:
      return false;
    default:
      return true;
  }
}

// Faults that may be gone a little later: a full disk, an I/O error, memory, a busy file.
bool IsPassingFault(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PROTOCOL:
      return true;
    default:
      return false;
  }
}

// The file itself is damaged, as a write can find out long after the open.
bool IsDamage(int rc) {
  return (rc & 0xFF) == SQLITE_CORRUPT || (rc & 0xFF) == SQLITE_NOTADB;
}

std::set<std::string> KeysOf(const PrefsFile::Entries& entries) {
  std::set<std::string> keys;
  for (const auto& [key, entry] : entries) keys.insert(key);
  return keys;
}

bool IsPassingFault(const std::error_code& ec) {
  return ec == std::errc::no_space_on_device || ec == std::errc::io_error ||
         ec == std::errc::not_enough_memory;
}

fs::path LockPath(const fs::path& file) {
  return file.string() + ".lock";
}

// access() sees read-only mounts and, for other users than root, permission bits.
bool Writable(const fs::path& path) {
  return access(path.c_str(), W_OK) == 0;
}

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
  return buf;
}

// "prefs.sqlite3.broken-<UTC time>", with a number added if that name is taken.
fs::path AsideName(const fs::path& file) {
  const std::string base = file.string() + ".broken-" + UtcStamp();
  fs::path aside = base;
  std::error_code ec;
  for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n)
    aside = base + "-" + std::to_string(n);
  return aside;
}

// The journal files go first: a fresh store must never meet a stale journal.
bool MoveAside(const fs::path& file, const fs::path& aside, std::string& error) {
  std::error_code ec;
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const fs::path journal = file.string() + suffix;
    if (!fs::exists(fs::symlink_status(journal, ec))) continue;
    fs::rename(journal, aside.string() + suffix, ec);
    if (ec) {
      error = ec.message();
      return false;
    }
  }
  fs::rename(file, aside, ec);
  if (ec) error = ec.message();
  return !ec;
}

// SQLite's file: address for `path`, with `query` appended.
std::string FileUri(const fs::path& path, const char* query) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 0xF];
    }
  }
  return uri + "?" + query;
}
}  // namespace

SqlitePrefsFile::~SqlitePrefsFile() {
  CloseFile();
}

PrefsFile::Opened SqlitePrefsFile::Open(const fs::path& file) {
  CloseFile();
  if (file != path_) lock_.Release();
  path_ = file;
  loaded_.clear();
  blank_ = false;
  passing_ = false;
  Opened opened;
  opened.open = OpenFile();
  opened.blank = blank_;
  opened.retry = passing_ && (!opened.open || readOnly_);
  opened.entries = std::move(loaded_);
  loaded_.clear();
  return opened;
}

PrefsFile::Opened SqlitePrefsFile::Reopen() {
  retrying_ = true;
  Opened opened = Open(path_);
  retrying_ = false;
  return opened;
}

void SqlitePrefsFile::Close() {
  CloseFile();
  lock_.Release();
}

bool SqlitePrefsFile::OpenFile() {
  const fs::path folder = path_.parent_path();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    passing_ = IsPassingFault(ec);
    FallBackToMemory("cannot create folder " + folder.string() + ": " + ec.message());
    return false;
  }
  const bool isFolder = fs::is_directory(fs::symlink_status(path_, ec));
  const bool exists = fs::exists(fs::symlink_status(path_, ec));
  if (!isFolder && !Writable(folder)) return OpenReadOnly("its folder cannot be written");
  if (!isFolder && exists && !Writable(path_)) return OpenReadOnly("the file cannot be written");
  const std::string linked = LinkedJournal();
  if (!linked.empty())
    return OpenReadOnly(linked + " is a symbolic link, which the store does not follow");
  std::string why;
  switch (lock_.Take(LockPath(path_), why)) {
    case StoreLock::Outcome::Taken:
      break;
    case StoreLock::Outcome::HeldElsewhere:
      return OpenReadOnly("another game is using " + folder.string());
    case StoreLock::Outcome::Passing:
      passing_ = true;
      if (exists) return OpenReadOnly(why);
      FallBackToMemory(why);
      return false;
    case StoreLock::Outcome::Unavailable:
      if (!retrying_)  // said at the first open
        Log::Error("Prefs: " + why + "; a second game on " + folder.string() +
                   " could write over this one's settings");
      break;
  }
  return OpenLocked(isFolder, exists);
}

bool SqlitePrefsFile::OpenLocked(bool isFolder, bool exists) {
  std::string why = isFolder ? "it is a folder" : "";
  if (!isFolder) {
    switch (OpenReadWrite(why)) {
      case Outcome::Opened:
        if (!retrying_) Log::Info("Prefs: using " + path_.string());
        return true;
      case Outcome::Failed:
        if (exists) return OpenReadOnly("it cannot be written: " + why);
        FallBackToMemory("cannot open " + path_.string() + ": " + why);
        return false;
      case Outcome::Foreign:
        break;
    }
  }
  return ReplaceForeign(why);
}

std::string SqlitePrefsFile::LinkedJournal() const {
  std::error_code ec;
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const fs::path journal = path_.string() + suffix;
    if (fs::is_symlink(fs::symlink_status(journal, ec))) return journal.filename().string();
  }
  return "";
}

void SqlitePrefsFile::Say(const std::string& line) const {
  if (retrying_ && passing_) return;  // said at the first open
  Log::Error(line);
}

SqlitePrefsFile::Outcome SqlitePrefsFile::OpenReadWrite(std::string& why) {
  readOnly_ = false;
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db_, Prefs::kOpenWaitMs);
    why = CheckOurs();  // before anything writes to a file that may be someone else's
    // The folder and the file can be written, so only the file's own format forbids it.
    if (why.empty() && sqlite3_db_readonly(db_, "main") == 1) why = "its format cannot be written";
  }
  if (rc == SQLITE_OK && why.empty()) {
    // WAL keeps every committed set across a crash; FULL also keeps it across a power cut,
    // and sets are rare enough that the extra sync costs nothing noticeable.
    rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK && why.empty()) {
    const bool ok =
        Exec("PRAGMA synchronous=FULL") && Exec(kSchema) && PrepareStatements() && LoadAll();
    rc = ok ? SQLITE_OK : sqlite3_extended_errcode(db_);
    if (ok) {
      sqlite3_busy_timeout(db_, Prefs::kSaveWaitMs);
      return Outcome::Opened;
    }
  }
  const bool foreign = !why.empty() || IsForeignFault(rc);
  if (!foreign) passing_ = IsPassingFault(rc);
  if (why.empty()) why = db_ ? sqlite3_errmsg(db_) : "out of memory";
  CloseFile();
  return foreign ? Outcome::Foreign : Outcome::Failed;
}

bool SqlitePrefsFile::OpenReadOnly(const std::string& reason) {
  // A read-only folder cannot take the shared-memory file a WAL reader needs; an
  // immutable open reads the file without it. A linked journal is not even read.
  const bool linked = !LinkedJournal().empty();
  for (const char* query : {"mode=ro", "immutable=1"}) {
    if (linked && std::string(query) == "mode=ro") continue;
    CloseFile();
    const std::string uri = FileUri(path_, query);
    if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK)
      continue;
    sqlite3_busy_timeout(db_, Prefs::kOpenWaitMs);
    int rc = SQLITE_OK;
    const std::string objects = QueryText(db_, "SELECT count(*) FROM sqlite_master", rc);
    if (rc != SQLITE_OK || !CheckOurs().empty()) continue;
    if (objects == "0")
      blank_ = true;
    else if (!LoadAll())
      continue;
    readOnly_ = true;
    Say("Prefs: " + path_.string() + " is read-only (" + reason +
        "); settings are read from it and saves are kept in memory");
    return true;
  }
  const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
  CloseFile();
  FallBackToMemory("cannot read " + path_.string() + " (" + reason + "): " + why);
  return false;
}

bool SqlitePrefsFile::ReplaceForeign(const std::string& why) {
  const fs::path aside = AsideName(path_);
  std::string error;
  if (!MoveAside(path_, aside, error)) {
    FallBackToMemory(path_.string() + " is not a preference store (" + why +
                     ") and cannot be moved aside: " + error);
    return false;
  }
  std::string again;
  if (OpenReadWrite(again) != Outcome::Opened) {
    FallBackToMemory("moved " + path_.string() + " to " + aside.string() +
                     " but cannot make a fresh one: " + again);
    return false;
  }
  Log::Error("Prefs: " + path_.string() + " is not a preference store (" + why + "); moved it to " +
             aside.string() + " and started a fresh one");
  return true;
}

// "" when the open file is empty or holds our table, sound either way; otherwise
// what is wrong with it. A damaged file with no table yet is checked too: once our
// table is in it, the next start would find the damage and lose what was saved.
std::string SqlitePrefsFile::CheckOurs() {
  int rc = SQLITE_OK;
  const std::string columns =
      QueryText(db_, "SELECT group_concat(name, ',') FROM pragma_table_info('prefs')", rc);
  if (rc != SQLITE_OK) return IsForeignFault(rc) ? sqlite3_errmsg(db_) : "";
  if (columns.empty()) {
    const std::string objects = QueryText(db_, "SELECT count(*) FROM sqlite_master", rc);
    if (rc == SQLITE_OK && objects != "0") return "it holds other tables";
  } else if (columns != kColumns) {
    return "its table has the columns " + columns;
  }
  const std::string check = QueryText(db_, "PRAGMA quick_check", rc);
  if (rc == SQLITE_OK && check != "ok") return "damaged: " + check;
  return rc == SQLITE_OK || !IsForeignFault(rc) ? "" : sqlite3_errmsg(db_);
}

bool SqlitePrefsFile::PrepareStatements() {
  return sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, kRemove, -1, &remove_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, kRemoveAll, -1, &removeAll_, nullptr) == SQLITE_OK;
}

void SqlitePrefsFile::BeforeClose() {
  sqlite3_busy_timeout(db_, Prefs::kOpenWaitMs);
}

void SqlitePrefsFile::CloseFile() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  sqlite3_finalize(removeAll_);
  upsert_ = remove_ = removeAll_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  readOnly_ = false;
}

bool SqlitePrefsFile::Exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqlitePrefsFile::LoadAll() {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, kSelectAll, -1, &stmt, nullptr) != SQLITE_OK) return false;
  Entries loaded;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    PrefsEntry e;
    e.key = ColumnText(stmt, 0);
    const std::string kind = ColumnText(stmt, 1);
    if (kind == kIntegerKind && sqlite3_column_type(stmt, 2) == SQLITE_INTEGER) {
      e.kind = PrefsEntry::Kind::Integer;
      e.integer = sqlite3_column_int64(stmt, 2);
    } else if (kind == kTextKind) {
      e.text = ColumnText(stmt, 2);
    } else {
      Log::Error("Prefs: ignoring malformed entry \"" + e.key + "\"");
      continue;
    }
    loaded[e.key] = std::move(e);
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return false;
  loaded_ = std::move(loaded);
  return true;
}

bool SqlitePrefsFile::Flush() {
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) !=
      SQLITE_OK) {
    Log::Error("Prefs: cannot flush " + path_.string() + ": " + sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

bool SqlitePrefsFile::Write(bool clearAll, const std::set<std::string>& keys,
                            const Entries& entries, std::string& why) {
  if (WriteOnce(clearAll, keys, entries, why)) return true;
  // Damage that the check at open did not see shows when a page is written: the next start
  // would open the same file and lose this run's settings, so the store starts afresh now
  // and takes every entry held in memory, which is all the old file held and this run's.
  if (!IsDamage(lastFault_)) return false;
  CloseFile();
  if (!ReplaceForeign("damaged: " + why)) return false;
  return WriteOnce(false, KeysOf(entries), entries, why);
}

bool SqlitePrefsFile::WriteOnce(bool clearAll, const std::set<std::string>& keys,
                                const Entries& entries, std::string& why) {
  bool ok = Exec("BEGIN IMMEDIATE");
  if (ok && clearAll) ok = RunStatement(removeAll_);
  for (auto it = keys.begin(); ok && it != keys.end(); ++it) {
    const auto entry = entries.find(*it);
    ok = entry != entries.end() ? WriteEntry(entry->second) : RemoveEntry(*it);
  }
  ok = ok && Exec("COMMIT");
  if (!ok) {
    why = sqlite3_errmsg(db_);
    lastFault_ = sqlite3_errcode(db_);
    Exec("ROLLBACK");
  }
  return ok;
}

bool SqlitePrefsFile::WriteEntry(const PrefsEntry& e) {
  sqlite3_bind_text(upsert_, 1, e.key.data(), static_cast<int>(e.key.size()), SQLITE_TRANSIENT);
  if (e.kind == PrefsEntry::Kind::Integer) {
    sqlite3_bind_text(upsert_, 2, kIntegerKind, -1, SQLITE_STATIC);
    sqlite3_bind_int64(upsert_, 3, e.integer);
  } else {
    sqlite3_bind_text(upsert_, 2, kTextKind, -1, SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 3, e.text.data(), static_cast<int>(e.text.size()), SQLITE_TRANSIENT);
  }
  return RunStatement(upsert_);
}

bool SqlitePrefsFile::RemoveEntry(const std::string& key) {
  sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  return RunStatement(remove_);
}

bool SqlitePrefsFile::RunStatement(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE;
}

void SqlitePrefsFile::FallBackToMemory(const std::string& why) {
  CloseFile();
  Say("Prefs: " + why + "; settings are kept in memory only");
}

}  // namespace engine
