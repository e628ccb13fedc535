#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <thread>

#include "BuildSettings.h"
#include "DiskFaults.h"
#include "support/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/data/GameUser.h"
#include "game/data/Storage.h"

namespace {

namespace fs = std::filesystem;
using engine::Prefs;

constexpr int64_t kFirstMark = 100;  // marks the child's saves; the parent's start lower

void SaveProfile(int64_t mark) {
  GameUser u;
  u.guideStep = 4;
  u.bestRecord = mark;
  u.lastGames = std::vector<int>(42, static_cast<int>(mark % 20));
  GameUser::SetInstance(u);
  GameUser::Save();
}

// The stored profile's mark, read as a fresh start would; -1 when there is none.
std::optional<int64_t> StoredMark(const fs::path& folder) {
  Prefs prefs;
  if (!prefs.Open(folder)) return std::nullopt;
  Storage::Bind(&prefs);
  Storage::Init(build::kSigningText);
  GameUser::ResetInstance();
  GameUser::ReadFromLocal();
  Storage::Bind(nullptr);
  return GameUser::Instance().bestRecord;
}

void Report(int fd, int64_t n) {
  if (write(fd, &n, sizeof n) != sizeof n) _exit(3);
}

// One recovery, run in a child that is killed at a random moment: `start`
// opens the store (and may recover it there); `save` then stores mark n,
// getting past a fault of its own where it has one.
struct Recovery {
  const char* what;
  std::function<void(const fs::path& folder)> prepare;  // before the fork, in the test
  std::function<void(Prefs& prefs, int64_t mark)> save;
  int64_t committed;  // the mark stored before the child starts; -1 for none
};

void PlainSave(Prefs&, int64_t mark) {
  SaveProfile(mark);
}

// A store already holding the committed mark 1.
void CommittedStore(const fs::path& folder) {
  Prefs prefs;
  prefs.Open(folder);
  Storage::Bind(&prefs);
  Storage::Init(build::kSigningText);
  SaveProfile(1);
  Storage::Bind(nullptr);
}

std::vector<Recovery> Recoveries() {
  std::vector<Recovery> all;
  for (const auto& foreign : ForeignStores())
    all.push_back(
        {foreign.what,
         [make = foreign.make](const fs::path& folder) { make(folder / Prefs::kFileName); },
         PlainSave, -1});
  all.push_back({"full disk, then space", CommittedStore,
                 [](Prefs& prefs, int64_t mark) {
                   LimitFileSize(true);
                   SaveProfile(mark);
                   LimitFileSize(false);
                   if (!prefs.WriteUnsaved()) _exit(4);
                 },
                 1});
  all.push_back({"lock, then released", CommittedStore,
                 [](Prefs& prefs, int64_t mark) {
                   sqlite3* other = nullptr;
                   sqlite3_open(prefs.FilePath().c_str(), &other);
                   sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
                   SaveProfile(mark);
                   sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
                   sqlite3_close(other);
                   if (!prefs.WriteUnsaved()) _exit(4);
                 },
                 1});
  return all;
}

[[noreturn]] void RunChild(const fs::path& folder, const Recovery& recovery, int fd) {
  Prefs prefs;
  Report(fd, -1);  // about to recover
  if (!prefs.Open(folder)) _exit(2);
  Storage::Bind(&prefs);
  Storage::Init(build::kSigningText);
  for (int64_t i = 0;; ++i) {
    recovery.save(prefs, kFirstMark + i);
    Report(fd, i);
  }
}

// Kills the child at a random moment after it starts; returns the last save it reported done (-1
// none).
int64_t RunAndKill(const fs::path& folder, const Recovery& recovery, std::mt19937& rng) {
  int fds[2];
  if (pipe(fds) != 0) return -2;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    RunChild(folder, recovery, fds[1]);
  }
  close(fds[1]);
  int64_t last = -2;
  if (read(fds[0], &last, sizeof last) != static_cast<ssize_t>(sizeof last)) last = -2;
  std::this_thread::sleep_for(
      std::chrono::microseconds(std::uniform_int_distribution<int>(0, 15000)(rng)));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  for (int64_t n; read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);) last = n;
  close(fds[0]);
  return last;
}

TEST(PrefsRecoveryCrashTest, AKillDuringARecoveryLeavesAStoreThatOpensWithTheLastCommittedSave) {
  engine::Log::SetEcho(false);
  std::mt19937 rng(20261224);
  constexpr int kRounds = 8;
  for (const Recovery& recovery : Recoveries()) {
    for (int round = 0; round < kRounds; ++round) {
      SCOPED_TRACE(std::string(recovery.what) + ", round " + std::to_string(round));
      TempFolder home;
      recovery.prepare(home.path());
      const int64_t last = RunAndKill(home.path(), recovery, rng);
      ASSERT_GE(last, -1) << "the child never started";
      const std::optional<int64_t> after = StoredMark(home.path());
      ASSERT_TRUE(after.has_value()) << "the store does not open after the kill";
      // Committed saves survive; the one in flight may or may not have landed.
      if (last >= 0)
        EXPECT_TRUE(*after == kFirstMark + last || *after == kFirstMark + last + 1) << *after;
      else
        EXPECT_TRUE(*after == kFirstMark || *after == recovery.committed) << *after;
    }
  }
}

TEST(PrefsRecoveryCrashTest, AKillWhileAReadOnlyStoreIsInUseChangesNothing) {
  engine::Log::SetEcho(false);
  std::mt19937 rng(122426);
  const Recovery readOnlyUse{"read-only", nullptr, PlainSave, 1};
  for (const bool wholeFolder : {false, true}) {
    for (int round = 0; round < 4; ++round) {
      SCOPED_TRACE(std::string(wholeFolder ? "folder" : "file") + ", round " +
                   std::to_string(round));
      TempFolder home;
      CommittedStore(home.path());
      {
        ReadOnlyPath readOnly(wholeFolder ? home.path() : home.path() / Prefs::kFileName);
        if (!readOnly.done()) GTEST_SKIP() << "cannot make a read-only path here";
        ASSERT_GE(RunAndKill(home.path(), readOnlyUse, rng), -1);
        EXPECT_EQ(StoredMark(home.path()), 1);
      }
      EXPECT_EQ(StoredMark(home.path()), 1);
    }
  }
}

}  // namespace
