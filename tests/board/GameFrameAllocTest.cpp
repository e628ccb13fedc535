// The board's per-frame step on a busy board allocates nothing.
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "BoardFixture.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// Counts every allocation of the program while a test has counting on.
void* operator new(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Kept out of line so the compiler does not pair a free() with a new-expression.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace boardtest;
using engine::Vec2;

namespace {

using GameFrameTest = BoardFixture;

TEST_F(GameFrameTest, ASteadyFrameWithEveryDotGlidingAndALongChainAllocatesNothing) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer brings its own operator new";
#endif
  game_->GameInit();
  Settle();
  // Ten 2s: row 0, then back along row 1.
  const std::vector<Cell> path = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0},
                                  {6, 0}, {6, 1}, {5, 1}, {4, 1}};
  LayBoard([&](int x, int y) {
    for (Cell c : path)
      if (c == Cell{x, y}) return 0;
    return 5 + (x + 2 * y) % 4;
  });
  Down(At(path.front()));
  for (size_t i = 1; i < path.size(); ++i) Move(At(path[i]));
  ASSERT_EQ(Chain().size(), 10u);
  // Every dot is sent off and glides back to its cell.
  for (auto& column : game_->dots)
    for (Dot* d : column) {
      d->rect().anchoredPosition += Vec2{0, 300};
      d->UpdatePos(0, nullptr, false);
    }
  // Warm up: the finger wanders over the last dot without changing the chain.
  const Vec2 end = At(path.back());
  for (int i = 0; i < 3; ++i) Move(end + Vec2{float(i), 300});

  // The counter itself sees allocations.
  allocations = 0;
  counting = true;
  {
    auto probe = std::make_unique<int[]>(16);
    volatile int* keep = probe.get();
    (void)keep;
  }
  counting = false;
  ASSERT_GT(allocations.load(), 0);

  for (int frame = 0; frame < 10; ++frame) {
    Move(end + Vec2{float(frame % 5), 300});
    allocations = 0;
    counting = true;
    game_->Step();
    counting = false;
    EXPECT_EQ(allocations.load(), 0) << "frame " << frame;
  }
  EXPECT_EQ(Chain().size(), 10u);
  EXPECT_EQ(game_->linkLines.back()->targetPos.y, end.y + 300);
  int gliding = 0;
  for (auto& column : game_->dots)
    for (Dot* d : column) gliding += d->rect().anchoredPosition != d->targetPos;
  EXPECT_EQ(gliding, 42);
}

}  // namespace
