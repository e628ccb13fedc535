#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/prefs/PrefsEntry.h"

namespace engine {

// Where the preference store keeps its entries between runs: the platform's half of the
// store (an SQLite file on the desktop, the page's local storage in the browser). The rules
// (the copy in memory, what is unsaved, retries, the lines a failed write logs) are Prefs's;
// a fault of the medium itself (a foreign file, a read-only folder, a refused storage) is
// logged here.
class PrefsFile {
 public:
  using Entries = std::map<std::string, PrefsEntry>;
  struct Opened {
    bool open = false;   // false: nothing could be used; the store stays in memory
    bool blank = false;  // a read-only store with nothing in it yet: the copy in memory empties
    // A fault that may pass (a full disk, an I/O error) kept it from taking writes: Reopen later.
    bool retry = false;
    Entries entries;  // what it holds, unless blank
  };

  virtual ~PrefsFile() = default;
  // Opens (making it when it can) the store at `file`, in its folder, and reads it.
  virtual Opened Open(const std::filesystem::path& file) = 0;
  // After an open that asked for a retry: opens the same store again. A fault that is still
  // there logs nothing more. A file half that never asks for a retry keeps this one.
  virtual Opened Reopen() { return {}; }
  virtual bool IsOpen() const = 0;
  virtual bool ReadOnly() const = 0;
  // How log lines name it: "/home/me/.local/share/hexdots/prefs.sqlite3".
  virtual std::string Name() const = 0;
  // Stores one change, whole or not at all: everything removed first when `clearAll`, then
  // each of `keys` as `entries` holds it (a key it lacks is removed). False with the reason.
  virtual bool Write(bool clearAll, const std::set<std::string>& keys, const Entries& entries,
                     std::string& why) = 0;
  // Settles what is written so far where it lasts; false with a log line when it cannot.
  virtual bool Flush() { return true; }
  // Closing is no frame: the last write before it may wait longer for another process.
  virtual void BeforeClose() {}
  virtual void Close() = 0;
};

}  // namespace engine
