// The pieces' frame step allocates nothing: counted with a replaced global operator new.
#include <atomic>
#include <cstdlib>
#include <new>

#include "pieces/PiecesFixture.h"

namespace {
// Atomic because operator new may be called from any thread.
std::atomic<long> allocations{0};
}  // namespace

// Serves the whole test program, so library code is counted too. A size of 0 becomes 1, since
// malloc(0) may return null and would then be taken for lack of memory.
void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Memory from malloc must go back through free, so both forms of delete are replaced along with
// new.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using engine::Vec2;

class NoAllocation : public PiecesFixture {
 protected:
  // Allocations made by `frames` raises of the board's update list.
  long AllocationsOver(int frames) {
    const long before = allocations.load();
    for (int i = 0; i < frames; ++i) game.onInvokeScaleUpdate.Raise(1.f / 60);
    return allocations.load() - before;
  }
};

TEST_F(NoAllocation, GlidingDotsAndRedrawnLinesAllocateNothingPerFrame) {
  Dot& resting = DotAt(3, {2, 2});
  // Starts 2000 units above its cell so that 20 frames, a third of a second, can't bring it to
  // rest. Setting up may allocate; counting begins later.
  Dot& falling = NewDot(3, {2, 3}, CellPos({2, 3}) + Vec2{0, 2000});
  Dot& merging = NewDot(3, {2, 2}, CellPos({5, 0}));
  merging.UpdatePos(0, &resting.rect(), false);
  Line& linked = NewLine(falling);
  linked.linkDots.push_back(&resting.rect());
  Line& toFinger = NewLine(resting);
  toFinger.targetPos = {120, -40};

  EXPECT_EQ(AllocationsOver(20), 0);
  EXPECT_TRUE(merging.object().activeSelf()) << "still flying: the count covered glides";
  EXPECT_GT((falling.rect().anchoredPosition - CellPos({2, 3})).Magnitude(), 1.f);
  EXPECT_GT(linked.baseLineTran->size().x, 0.f);
  EXPECT_GT(toFinger.baseLineTran->size().x, 0.f);
}

}  // namespace
