/*
 * Forks a child that saves profiles without pause, kills it after a random delay and checks that
 * the store still opens and holds one whole profile. The child reports the number of each finished
 * save through a pipe, which tells the parent the oldest save it may find. The rounds share one
 * folder, so each one opens the store that the previous kill left behind.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "StoreFixture.h"

namespace {

// Every save of round `round`, number `i`, is recognisable from its fields alone.
GameUser ProfileFor(int64_t round, int64_t i) {
  GameUser u;
  u.guideStep = 4;
  // The parent subtracts round * 1000000 to get `i` back: save 12 of round 3 has 3000012. This
  // holds while a round makes fewer than 1000000 saves.
  u.bestRecord = round * 1000000 + i;
  u.lastRecord = i * 10;
  u.lastTime = static_cast<float>(i) / 4.0f;
  for (int c = 0; c < 42; ++c) u.lastGames.push_back(static_cast<int>((i + c) % 20));
  u.dateStr = "day " + std::to_string(i);
  return u;
}

// Saves in a tight loop, reporting each finished save on `fd`, until killed.
[[noreturn]] void SaveForever(const std::filesystem::path& folder, int64_t round, int fd) {
  engine::Prefs prefs;
  // _exit skips the exit handlers inherited from the test process. Any normal exit also makes
  // WIFSIGNALED false in the parent, which ends the test.
  if (!prefs.Open(folder)) _exit(2);
  Storage::Bind(&prefs);
  Storage::Init(build::kSigningText);
  for (int64_t i = 0;; ++i) {
    GameUser::SetInstance(ProfileFor(round, i));
    GameUser::Save();
    if (write(fd, &i, sizeof i) != sizeof i) _exit(3);
  }
}

class ProfileCrashTest : public StoreFixture {};

TEST_F(ProfileCrashTest, ProfileSurvivesAKillAtAnyMoment) {
  prefs.reset();
  Storage::Bind(nullptr);  // a file open across fork() is not safe with SQLite
  std::mt19937 rng(20251222);
  std::uniform_int_distribution<int> pause(0, 30000);
  constexpr int kRounds = 30;
  for (int round = 1; round <= kRounds; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveForever(dir.path(), round, fds[1]);
    }
    // The parent must drop its own write end, or the draining loop below would never see end of
    // file once the child is dead.
    close(fds[1]);
    int64_t last = -1;
    ASSERT_EQ(read(fds[0], &last, sizeof last),
              static_cast<ssize_t>(sizeof last));  // one save done
    std::this_thread::sleep_for(std::chrono::microseconds(pause(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << " child ended by itself";
    for (int64_t n; read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);) last = n;
    close(fds[0]);

    engine::Prefs reopened;
    ASSERT_TRUE(reopened.Open(dir.path())) << "round " << round;
    Storage::Bind(&reopened);
    Storage::Init(build::kSigningText);
    GameUser::ResetInstance();
    ASSERT_TRUE(GameUser::ReadFromLocal()) << "round " << round << ": profile unreadable";
    const GameUser& got = GameUser::Instance();
    const int64_t saved = got.bestRecord - round * 1000000;
    // The kill can fall after a save is stored but before its number is written to the pipe, so
    // one save beyond the last report is also right.
    EXPECT_TRUE(saved == last || saved == last + 1)
        << "round " << round << ": read save " << saved << ", last reported " << last;
    EXPECT_EQ(got, ProfileFor(round, saved)) << "round " << round << ": profile not whole";
    Storage::Bind(nullptr);
  }
}

}  // namespace
