/*
 * Keeps text and integer settings in cache_ and mirrors them in an SQLite table. Reads touch only
 * the map, while a set or delete changes the map first and then goes to the database before the
 * call returns. A null db_ means memory only: a failed open or write closes the connection through
 * FallBackToMemory, and from then on changes stay in the map until Open is called again. The three
 * prepared statements belong to db_ and live exactly as long as it does, from OpenFile to Close.
 */
#include "engine/prefs/Prefs.h"

#include <sqlite3.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr const char* kTextKind = "text";
constexpr const char* kIntegerKind = "integer";

// The value column has no declared type, so SQLite stores an integer as an integer and a text as a
// text; LoadAll checks that storage type against kind.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";
// Because key is the primary key, writing an existing key replaces its row, including its kind.
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)";
constexpr const char* kRemove = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kRemoveAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";

// Asks for the text before its byte count, since the first call may convert the value and the
// count must describe the converted form. Taking the length from SQLite keeps text with embedded
// zero bytes whole. An SQL NULL comes back as an empty string.
std::string ColumnText(sqlite3_stmt* stmt, int col) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, col))) : "";
}
}  // namespace

Prefs::~Prefs() {
  Close();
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

// Leaves the entries already in cache_ in place when it fails, because only a complete LoadAll
// replaces them.
bool Prefs::Open(const std::filesystem::path& folder) {
  Close();
  path_ = folder / kFileName;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    FallBackToMemory("cannot create folder " + folder.string() + ": " + ec.message());
    return false;
  }
  if (!OpenFile(path_)) return false;
  Log::Info("Prefs: using " + path_.string());
  return true;
}

// Leaves either a usable connection with all three statements prepared and the cache loaded, or no
// connection at all: each failure path ends in FallBackToMemory.
bool Prefs::OpenFile(const std::filesystem::path& file) {
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, and it carries the error text;
    // only when it could not allocate one is db_ null.
    FallBackToMemory("cannot open " + file.string() + ": " +
                     (db_ ? sqlite3_errmsg(db_) : "out of memory"));
    return false;
  }
  sqlite3_busy_timeout(db_, 3000);
  // WAL keeps every committed set across a crash; FULL also keeps it across a power cut,
  // and sets are rare enough that the extra sync costs nothing noticeable.
  bool ok = Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=FULL") && Exec(kSchema);
  // SQLite may open a write-protected file read-only and still report success, so this has to be
  // asked separately.
  if (ok && sqlite3_db_readonly(db_, "main") == 1) {
    FallBackToMemory(file.string() + " is read-only");
    return false;
  }
  ok = ok && sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) == SQLITE_OK &&
       sqlite3_prepare_v2(db_, kRemove, -1, &remove_, nullptr) == SQLITE_OK &&
       sqlite3_prepare_v2(db_, kRemoveAll, -1, &removeAll_, nullptr) == SQLITE_OK && LoadAll();
  if (!ok) {
    FallBackToMemory("cannot use " + file.string() + ": " + sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

// Finalizes the statements before closing, since sqlite3_close refuses a connection that still has
// some. Finalizing null does nothing, and the pointers are nulled afterwards, so calling this
// twice or on a store that was not opened is fine. cache_ is kept.
void Prefs::Close() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  sqlite3_finalize(removeAll_);
  upsert_ = remove_ = removeAll_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool Prefs::Exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Reads into a local map and moves it into cache_ only after the last row, so a read error halfway
// leaves the old entries untouched.
bool Prefs::LoadAll() {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, kSelectAll, -1, &stmt, nullptr) != SQLITE_OK) return false;
  std::map<std::string, Entry> loaded;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    Entry e;
    e.key = ColumnText(stmt, 0);
    const std::string kind = ColumnText(stmt, 1);
    // Both the kind and the stored type must agree: a row marked integer whose value is the text
    // "12" is logged and skipped, and the rest still load.
    if (kind == kIntegerKind && sqlite3_column_type(stmt, 2) == SQLITE_INTEGER) {
      e.kind = Kind::Integer;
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
  cache_ = std::move(loaded);
  return true;
}

// An entry of the other kind counts as missing: after SetInt("n", 5), GetString("n", "x") returns
// "x".
std::string Prefs::GetString(const std::string& key, const std::string& def) const {
  auto it = cache_.find(key);
  return it != cache_.end() && it->second.kind == Kind::Text ? it->second.text : def;
}

int Prefs::GetInt(const std::string& key, int def) const {
  auto it = cache_.find(key);
  return it != cache_.end() && it->second.kind == Kind::Integer
             ? static_cast<int>(it->second.integer)
             : def;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  SetStrings({{key, value}});
}

void Prefs::SetStrings(const std::vector<std::pair<std::string, std::string>>& entries) {
  // Pointers into cache_ stay valid while the loop inserts more keys, because std::map does not
  // move its nodes. A key given twice is listed twice, both pointing at the last value.
  std::vector<const Entry*> changed;
  for (const auto& [key, value] : entries) {
    Entry& e = cache_[key];
    e = Entry{key, Kind::Text, value, 0};
    changed.push_back(&e);
  }
  Persist(changed);
}

void Prefs::SetInt(const std::string& key, int value) {
  Entry& e = cache_[key];
  e = Entry{key, Kind::Integer, "", value};
  Persist({&e});
}

bool Prefs::Has(const std::string& key) const {
  return cache_.count(key) > 0;
}

void Prefs::Delete(const std::string& key) {
  if (cache_.erase(key) == 0) return;
  PersistDelete(&key);
}

void Prefs::DeleteAll() {
  cache_.clear();
  PersistDelete(nullptr);
}

// Sets are already committed by now; this only copies the write-ahead log into the main file. A
// passive checkpoint does as much as it can without waiting for readers or writers.
bool Prefs::Save() {
  if (!db_) return false;
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) !=
      SQLITE_OK) {
    Log::Error("Prefs: cannot flush " + path_.string() + ": " + sqlite3_errmsg(db_));
    return false;
  }
  return true;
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

bool Prefs::WriteEntry(const Entry& e) {
  sqlite3_reset(upsert_);
  sqlite3_bind_text(upsert_, 1, e.key.data(), static_cast<int>(e.key.size()), SQLITE_TRANSIENT);
  if (e.kind == Kind::Integer) {
    sqlite3_bind_text(upsert_, 2, kIntegerKind, -1, SQLITE_STATIC);
    sqlite3_bind_int64(upsert_, 3, e.integer);
  } else {
    sqlite3_bind_text(upsert_, 2, kTextKind, -1, SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 3, e.text.data(), static_cast<int>(e.text.size()), SQLITE_TRANSIENT);
  }
  return RunStatement(upsert_);
}

// Takes the result before resetting. The reset makes the statement ready to bind again, and
// clearing the bindings releases the copied key and text.
bool Prefs::RunStatement(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE;
}

// Writes the entries as one transaction. After the first failure ok skips the remaining writes and
// the commit.
void Prefs::Persist(const std::vector<const Entry*>& changed) {
  if (!db_) return;
  // IMMEDIATE takes the write lock up front, so waiting for another process happens here and not
  // at the first upsert.
  bool ok = Exec("BEGIN IMMEDIATE");
  for (const Entry* e : changed) ok = ok && WriteEntry(*e);
  ok = ok && Exec("COMMIT");
  if (!ok) {
    // Copied before the rollback, which would replace the connection's error message.
    const std::string why = sqlite3_errmsg(db_);
    Exec("ROLLBACK");
    FallBackToMemory("cannot write " + path_.string() + ": " + why);
  }
}

// A null key deletes all rows. Either way it is a single statement, which SQLite commits by
// itself.
void Prefs::PersistDelete(const std::string* key) {
  if (!db_) return;
  bool ok;
  if (key) {
    sqlite3_bind_text(remove_, 1, key->data(), static_cast<int>(key->size()), SQLITE_TRANSIENT);
    ok = RunStatement(remove_);
  } else {
    ok = RunStatement(removeAll_);
  }
  if (!ok) FallBackToMemory("cannot write " + path_.string() + ": " + sqlite3_errmsg(db_));
}

// Callers build the message from sqlite3_errmsg into a string first, so it outlives the connection
// closed here.
void Prefs::FallBackToMemory(const std::string& why) {
  Close();
  Log::Error("Prefs: " + why + "; settings are kept in memory only");
}

}  // namespace engine
