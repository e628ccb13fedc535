#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>

#include "BuildSettings.h"
#include "DiskFaults.h"
#include "support/TempFolder.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/data/GameUser.h"
#include "game/data/Storage.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::Prefs;
using Clock = std::chrono::steady_clock;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int PrefsErrors() {
  int n = 0;
  for (const auto& line : Log::Lines())
    n += line.level == Log::Level::Error && line.text.rfind("Prefs:", 0) == 0;
  return n;
}

// The game's side of the store: start-up opens it, binds it and reads the profile.
class PrefsFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
    Storage::iemi = build::kSigningText;
    GameUser::ResetInstance();
  }
  void TearDown() override { Storage::Bind(nullptr); }

  // Opens the store in `folder` as a fresh start does; true when a file backs it.
  bool Start(const fs::path& folder) {
    Storage::Bind(nullptr);
    prefs = std::make_shared<Prefs>();
    const bool opened = prefs->Open(folder);
    Storage::Bind(prefs.get());
    Storage::Init(build::kSigningText);
    GameUser::ResetInstance();
    GameUser::ReadFromLocal();
    return opened;
  }
  void Stop() {
    Storage::Bind(nullptr);
    prefs.reset();
  }
  // Saves a profile recognisable by its best score, as the game does after a game.
  static void SaveProfile(int64_t mark) {
    GameUser u;
    u.guideStep = 4;
    u.bestRecord = mark;
    u.lastGames = {1, 2, 3};
    GameUser::SetInstance(u);
    GameUser::Save();
  }
  static int64_t Mark() { return GameUser::Instance().bestRecord; }
  // The best score a later start finds in `folder`.
  int64_t StoredMark(const fs::path& folder) {
    Stop();
    Start(folder);
    const int64_t mark = Mark();
    Stop();
    return mark;
  }

  TempFolder dir;
  std::shared_ptr<Prefs> prefs;
};

TEST_F(PrefsFaultTest, AFullDiskKeepsTheSaveUntilSpaceIsFreed) {
  SmallDisk disk(dir.path() / "disk");
  RecordProperty("disk", disk.realDisk() ? "tmpfs" : "file size limit");
  ASSERT_TRUE(Start(disk.folder()));
  SaveProfile(1);
  disk.Fill();
  SaveProfile(2);
  SaveProfile(3);
  EXPECT_TRUE(prefs->HasUnsaved());
  EXPECT_EQ(Log::Count("cannot write"), 1);  // one line for the fault, not one per save
  EXPECT_EQ(Mark(), 3);                      // the game goes on with what it saved
  disk.Free();
  prefs->SetInt("Level", 9);  // the next save of any setting writes everything
  EXPECT_FALSE(prefs->HasUnsaved());
  EXPECT_EQ(Log::Count("now written"), 1);
  EXPECT_EQ(StoredMark(disk.folder()), 3);
  Start(disk.folder());
  EXPECT_EQ(prefs->GetInt("Level", 0), 9);
}

TEST_F(PrefsFaultTest, SettingsOfARunThatEndsOnAFullDiskAreWrittenAtExitOnceSpaceIsBack) {
  SmallDisk disk(dir.path() / "disk");
  ASSERT_TRUE(Start(disk.folder()));
  disk.Fill();
  SaveProfile(5);
  disk.Free();
  Stop();  // closing writes what is unsaved
  EXPECT_EQ(StoredMark(disk.folder()), 5);
}

TEST_F(PrefsFaultTest, AStoreOnAFullDiskAtStartWritesItsUnsavedEntriesOnceSpaceComesBack) {
  for (const bool earlier : {true, false}) {
    SCOPED_TRACE(earlier ? "a store of earlier runs" : "a first start");
    TempFolder home;
    SmallDisk disk(home.path() / "disk");
    if (earlier) {
      ASSERT_TRUE(Start(disk.folder()));
      SaveProfile(1);
      prefs->SetInt("Level", 4);
      Stop();
    }
    Log::Clear();
    disk.Fill();
    Start(disk.folder());
    EXPECT_TRUE(prefs->ReadOnly() || prefs->InMemory()) << "the full disk takes no writes";
    EXPECT_EQ(Mark(), earlier ? 1 : -1) << "what was stored is read";
    EXPECT_EQ(PrefsErrors(), 1);
    SaveProfile(2);
    prefs->Tick(0);
    prefs->Tick(Prefs::kRetrySeconds);
    EXPECT_EQ(PrefsErrors(), 1) << "a retry that meets the same fault says nothing";
    EXPECT_TRUE(prefs->HasUnsaved());
    disk.Free();
    prefs->Tick(2 * Prefs::kRetrySeconds);
    EXPECT_FALSE(prefs->ReadOnly() || prefs->InMemory());
    EXPECT_FALSE(prefs->HasUnsaved());
    EXPECT_EQ(Log::Count("can be written again"), 1);
    EXPECT_EQ(Mark(), 2);
    Stop();
    Start(disk.folder());
    EXPECT_EQ(Mark(), 2) << "the save made on the full disk";
    if (earlier) {
      EXPECT_EQ(prefs->GetInt("Level", 0), 4) << "and what that run did not change";
    }
    Stop();
  }
}

// A second game in a process of its own, on a folder another game uses: it starts, reads the
// profile, plays and saves as a game does, then quits. What it saw comes back through a pipe.
struct SecondGame {
  bool readOnly = false;
  int lines = 0;  // lines saying another game uses the folder
  int64_t markSeen = 0;
};

TEST_F(PrefsFaultTest, ASecondGameOnTheSameFolderSaysSoAndLeavesTheFirstsBoardIntact) {
  ASSERT_TRUE(Start(dir.path()));
  SaveProfile(2);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  if (child == 0) {
    Log::Clear();
    SecondGame seen;
    Start(dir.path());
    seen.readOnly = prefs->ReadOnly();
    seen.markSeen = Mark();
    SaveProfile(99);
    prefs->SetInt("Level", 99);
    Stop();
    seen.lines = Log::Count("another game is using " + dir.path().string());
    _exit(write(fds[1], &seen, sizeof seen) == sizeof seen ? 0 : 1);
  }
  close(fds[1]);
  SecondGame seen;
  ASSERT_EQ(read(fds[0], &seen, sizeof seen), static_cast<ssize_t>(sizeof seen));
  close(fds[0]);
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(seen.readOnly);
  EXPECT_EQ(seen.lines, 1);
  EXPECT_EQ(seen.markSeen, 2) << "the second game reads the first one's profile";
  SaveProfile(3);
  EXPECT_FALSE(prefs->HasUnsaved()) << "the first game writes as before";
  EXPECT_EQ(StoredMark(dir.path()), 3);
  Start(dir.path());
  EXPECT_EQ(prefs->GetInt("Level", 0), 0) << "nothing of the second game reached the file";
}

TEST_F(PrefsFaultTest, AStartAfterTheFirstGameWasKilledWritesNormally) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t first = fork();
  if (first == 0) {
    Start(dir.path());
    SaveProfile(7);
    if (write(fds[1], "s", 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  close(fds[1]);
  char saved = 0;
  ASSERT_EQ(read(fds[0], &saved, 1), 1);
  close(fds[0]);
  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);
  Log::Clear();
  ASSERT_TRUE(Start(dir.path()));
  EXPECT_FALSE(prefs->ReadOnly() || prefs->InMemory());
  EXPECT_EQ(PrefsErrors(), 0);
  EXPECT_EQ(Mark(), 7) << "the killed game's last save";
  SaveProfile(8);
  EXPECT_FALSE(prefs->HasUnsaved());
  EXPECT_EQ(StoredMark(dir.path()), 8);
}

TEST_F(PrefsFaultTest, ALinkedJournalIsNamedInOneLineAndNothingIsWrittenThroughIt) {
  for (const char* suffix : {"-wal", "-shm"}) {
    SCOPED_TRACE(suffix);
    TempFolder home;
    ASSERT_TRUE(Start(home.path()));
    SaveProfile(5);
    Stop();
    const fs::path target = home.path() / "elsewhere";
    std::ofstream(target) << "not the game's";
    const fs::path link = home.path() / (std::string(Prefs::kFileName) + suffix);
    fs::create_symlink(target, link);
    Log::Clear();
    EXPECT_TRUE(Start(home.path()));
    EXPECT_TRUE(prefs->ReadOnly());
    EXPECT_EQ(Mark(), 5) << "the store is still read";
    EXPECT_EQ(PrefsErrors(), 1);
    EXPECT_EQ(Log::Count(link.filename().string() + " is a symbolic link"), 1);
    EXPECT_EQ(Log::Count("unable to open"), 0);
    SaveProfile(6);
    Stop();
    EXPECT_EQ(ReadFile(target), "not the game's");
    EXPECT_TRUE(fs::is_symlink(link));
  }
}

// Another process that takes the store's write lock when told to and holds it.
class LockHolder {
 public:
  LockHolder(const fs::path& file, int holdMs) {
    if (pipe(command_) != 0 || pipe(reply_) != 0) return;
    pid_ = fork();
    if (pid_ != 0) return;
    char c;
    if (read(command_[0], &c, 1) != 1) _exit(1);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    const bool locked = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (write(reply_[1], locked ? "L" : "F", 1) != 1) _exit(1);
    usleep(static_cast<useconds_t>(holdMs) * 1000);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    _exit(0);
  }
  ~LockHolder() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  // True once the other process holds the lock.
  bool Lock() {
    char c = 0;
    return write(command_[1], "go", 1) == 1 && read(reply_[0], &c, 1) == 1 && c == 'L';
  }

 private:
  int command_[2] = {-1, -1};
  int reply_[2] = {-1, -1};
  pid_t pid_ = -1;
};

TEST_F(PrefsFaultTest, ALockHeldElsewhereNeverFreezesAFrameAndTheSaveLandsAfter) {
  constexpr int kHoldMs = 1000;
  // Forked before this process opens the file: SQLite's locks must not cross a fork.
  LockHolder other(dir.path() / Prefs::kFileName, kHoldMs);
  engine::Engine engine;
  ASSERT_TRUE(Start(dir.path()));
  engine.setPrefs(prefs);
  SaveProfile(1);
  // Timed from the ask: the other process takes the lock after it, so the save cannot land
  // sooner than the hold after this, however late its answer reaches us on a busy machine.
  const auto askedAt = Clock::now();
  ASSERT_TRUE(other.Lock());

  const auto slowest = [](const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  };
  double longest = slowest([] { SaveProfile(2); });
  EXPECT_TRUE(prefs->HasUnsaved());
  const auto start = Clock::now();
  while (prefs->HasUnsaved() && Clock::now() - start < std::chrono::seconds(10))
    longest = std::max(longest, slowest([&] { engine.Step(1.f / 60); }));
  const double landedAfterMs =
      std::chrono::duration<double, std::milli>(Clock::now() - askedAt).count();
  RecordProperty("longest_frame_ms", std::to_string(longest));
  EXPECT_LT(longest, kHoldMs / 2.0) << "a frame waited for the lock";
  EXPECT_FALSE(prefs->HasUnsaved()) << "the retry never wrote the save";
  EXPECT_EQ(Log::Count("cannot write"), 1);
  EXPECT_EQ(Log::Count("now written"), 1);
  // The other process may still be closing after it lets go, so time tells, not its exit.
  EXPECT_GT(landedAfterMs, kHoldMs * 0.9) << "the save landed while the lock was held";
  EXPECT_EQ(StoredMark(dir.path()), 2);
}

TEST_F(PrefsFaultTest, AStoreThatIsNotOursIsMovedAsideAndAFreshOneSaves) {
  for (const auto& c : ForeignStores()) {
    SCOPED_TRACE(c.what);
    TempFolder home;
    const fs::path file = home.path() / Prefs::kFileName;
    c.make(file);
    const bool wasFolder = fs::is_directory(file);
    const std::string before = wasFolder ? "" : ReadFile(file);
    Log::Clear();

    ASSERT_TRUE(Start(home.path()));
    EXPECT_FALSE(prefs->InMemory());
    EXPECT_EQ(PrefsErrors(), 1);
    ASSERT_EQ(Log::Count("is not a preference store"), 1);
    fs::path aside;
    for (const auto& entry : fs::directory_iterator(home.path())) {
      const std::string name = entry.path().filename().string();
      if (name.find(".broken-") != std::string::npos && !name.ends_with("-wal") &&
          !name.ends_with("-shm"))
        aside = entry.path();
    }
    ASSERT_FALSE(aside.empty());
    EXPECT_TRUE(Log::Contains(aside.string())) << "the line names where the old file went";
    if (wasFolder)
      EXPECT_EQ(ReadFile(aside / "inside"), "kept");
    else
      EXPECT_TRUE(ReadFile(aside) == before) << "the old file is kept as it was";

    SaveProfile(7);
    Log::Clear();
    EXPECT_EQ(StoredMark(home.path()), 7);
    EXPECT_EQ(PrefsErrors(), 0);
  }
}

// A file whose damage the check at open passes shows it at the first write (the fuzzer's
// find): the store moves it aside then and keeps every setting, where it used to leave the
// file in place for the next start to open and lose the run's saves.
TEST_F(PrefsFaultTest, DamageFoundByAWriteMovesTheStoreAsideAndKeepsEverySetting) {
  const fs::path file = dir.path() / Prefs::kFileName;
  fs::copy_file(fs::path(HEXDOTS_TEST_DIR) / "../../corpus/PrefsFile/damaged-on-write.sqlite3",
                file);
  const std::string before = ReadFile(file);
  ASSERT_TRUE(Start(dir.path()));
  prefs->SetString("Kept", "yes");
  SaveProfile(5);
  EXPECT_FALSE(prefs->HasUnsaved());
  EXPECT_EQ(Log::Count("is not a preference store (damaged"), 1);
  EXPECT_EQ(Log::Count("cannot write"), 0) << "the write went to the fresh store";
  bool keptAside = false;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path().filename().string().find(".broken-") != std::string::npos)
      keptAside = keptAside || ReadFile(entry.path()) == before;
  EXPECT_TRUE(keptAside) << "the damaged file is kept as it was";
  EXPECT_EQ(StoredMark(dir.path()), 5);
  Start(dir.path());
  EXPECT_EQ(prefs->GetString("Kept", ""), "yes");
}

TEST_F(PrefsFaultTest, AReadOnlyStoreIsReadAndSavesStayInMemory) {
  for (const bool wholeFolder : {false, true}) {
    SCOPED_TRACE(wholeFolder ? "read-only folder" : "read-only file");
    TempFolder home;
    ASSERT_TRUE(Start(home.path()));
    SaveProfile(5);
    Stop();
    {
      ReadOnlyPath readOnly(wholeFolder ? home.path() : home.path() / Prefs::kFileName);
      if (!readOnly.done()) GTEST_SKIP() << "cannot make a read-only path here";
      Log::Clear();
      EXPECT_TRUE(Start(home.path()));
      EXPECT_TRUE(prefs->ReadOnly());
      EXPECT_EQ(Mark(), 5) << "the stored profile is read";
      EXPECT_EQ(PrefsErrors(), 1);
      EXPECT_EQ(Log::Count("is read-only"), 1);
      EXPECT_EQ(Log::Count(wholeFolder ? "(its folder cannot be written)"
                                       : "(the file cannot be written)"),
                1);
      SaveProfile(6);
      prefs->SetInt("Level", 3);
      GameUser::ResetInstance();
      GameUser::ReadFromLocal();
      EXPECT_EQ(Mark(), 6) << "saves go on in memory";
      EXPECT_EQ(PrefsErrors(), 1);
      Stop();
      EXPECT_EQ(PrefsErrors(), 1) << "closing says nothing more";
    }
    EXPECT_EQ(StoredMark(home.path()), 5) << "nothing was overwritten";
  }
}

}  // namespace
