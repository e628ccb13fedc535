#pragma once
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"

// Real disk faults for the preference store's tests.

// Caps the size of every file this process writes (on) at one byte, or lifts
// the cap again (off): the kernel then refuses writes as on a full disk.
inline void LimitFileSize(bool on) {
  static rlimit saved{};
  if (on) {
    signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit low = saved;
    low.rlim_cur = 1;
    setrlimit(RLIMIT_FSIZE, &low);
  } else {
    setrlimit(RLIMIT_FSIZE, &saved);
  }
}

// A folder whose disk can be filled up and freed again. As root it is a small
// tmpfs of its own, so the kernel reports a truly full disk; elsewhere the
// process's file size limit makes every write past the first byte fail.
class SmallDisk {
 public:
  explicit SmallDisk(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
    mounted_ = mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=512k") == 0;
  }
  ~SmallDisk() {
    Free();
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  bool realDisk() const { return mounted_; }

  void Fill() {
    if (mounted_) {
      std::ofstream filler(folder_ / "filler", std::ios::binary);
      const std::vector<char> block(4096, 'f');
      while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
      }
    } else {
      LimitFileSize(true);
      limited_ = true;
    }
  }
  void Free() {
    std::error_code ec;
    std::filesystem::remove(folder_ / "filler", ec);
    if (limited_) LimitFileSize(false);
    limited_ = false;
  }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
  bool limited_ = false;
};

// Makes a file or folder read-only for this process. Permission bits do not
// stop root, so as root the path is bind-mounted read-only onto itself.
class ReadOnlyPath {
 public:
  explicit ReadOnlyPath(std::filesystem::path path) : path_(std::move(path)) {
    if (geteuid() != 0) {
      struct stat st {};
      stat(path_.c_str(), &st);
      mode_ = st.st_mode & 07777;
      done_ = chmod(path_.c_str(), mode_ & ~0222) == 0;
      return;
    }
    if (mount(path_.c_str(), path_.c_str(), nullptr, MS_BIND, nullptr) != 0) return;
    mounted_ = true;
    done_ = mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  }
  ~ReadOnlyPath() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
    if (geteuid() != 0 && done_) chmod(path_.c_str(), mode_);
  }
  ReadOnlyPath(const ReadOnlyPath&) = delete;
  ReadOnlyPath& operator=(const ReadOnlyPath&) = delete;
  // False when the path could not be made read-only here (root without mount rights).
  bool done() const { return done_; }

 private:
  std::filesystem::path path_;
  bool done_ = false;
  bool mounted_ = false;
  mode_t mode_ = 0;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline void MakeDatabase(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// Things found in the store's place that are not a store of ours.
struct ForeignStore {
  const char* what;
  std::function<void(const std::filesystem::path& file)> make;
};

inline std::vector<ForeignStore> ForeignStores() {
  return {
      {"junk", [](const auto& f) { WriteFile(f, std::string(8192, 'x')); }},
      {"a line of text", [](const auto& f) { WriteFile(f, "hello\n"); }},
      {"truncated store",
       [](const auto& f) {
         {
           engine::Prefs p;
           p.Open(f.parent_path());
           for (int i = 0; i < 200; ++i)
             p.SetString("k" + std::to_string(i), std::string(100, 'v'));
         }
         std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
       }},
      {"a store of an unknown format",
       [](const auto& f) {
         MakeDatabase(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
         std::fstream file(f, std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(44);  // the schema format number: 1 to 4 are known
         file.write("\0\0\0\x09", 4);
       }},
      {"a store of a format that cannot be written",
       [](const auto& f) {
         MakeDatabase(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
         std::fstream file(f, std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(18);  // the write version: above 2 is for readers only
         file.write("\x03", 1);
       }},
      {"a damaged store with no table yet",
       [](const auto& f) {
         MakeDatabase(f, "CREATE TABLE t (x); INSERT INTO t VALUES (zeroblob(20000)); DROP TABLE t");
         std::fstream file(f, std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(32);  // the first page of the free list, now past the end of the file
         file.write("\0\0\x04\0", 4);
       }},
      {"another schema",
       [](const auto& f) { MakeDatabase(f, "CREATE TABLE prefs (id INTEGER, name TEXT)"); }},
      {"another program's database",
       [](const auto& f) { MakeDatabase(f, "CREATE TABLE scores (who TEXT, points INT)"); }},
      {"folder",
       [](const auto& f) {
         std::filesystem::create_directories(f);
         WriteFile(f / "inside", "kept");
       }},
  };
}
