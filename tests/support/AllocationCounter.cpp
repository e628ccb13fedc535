#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

// Counted per thread: a counter sees what its own thread allocates (the frame), not what a
// worker or a library thread (libcurl's loader, the picture decoders) does meanwhile.
namespace {
thread_local long allocations = 0;
thread_local int counters = 0;
}  // namespace

#if HEXDOTS_COUNTS_ALLOCATIONS
namespace {
void* AllocateOrNull(std::size_t size) noexcept {
  if (counters > 0) ++allocations;
  return std::malloc(size ? size : 1);
}

void* Allocate(std::size_t size) {
  if (void* p = AllocateOrNull(size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
// The no-throw forms too (std::stable_sort's buffer uses them): every allocation
// is counted, and each one is freed the way it was made.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
#endif

namespace testsupport {

AllocationCounter::AllocationCounter() : start_(allocations) {
  ++counters;
}
AllocationCounter::~AllocationCounter() {
  --counters;
}
long AllocationCounter::count() const {
  return allocations - start_;
}

}  // namespace testsupport
