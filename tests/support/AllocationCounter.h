#pragma once

// The thread sanitizer's runtime defines operator new itself, so there the counter is
// left out: it counts nothing, and the tests that count allocations skip.
#if defined(__SANITIZE_THREAD__)
#define HEXDOTS_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define HEXDOTS_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef HEXDOTS_COUNTS_ALLOCATIONS
#define HEXDOTS_COUNTS_ALLOCATIONS 1
#endif

namespace testsupport {

inline constexpr bool kAllocationsCounted = HEXDOTS_COUNTS_ALLOCATIONS;
inline constexpr const char* kNotCounted = "the thread sanitizer brings its own operator new";

// Counts the heap allocations its own thread makes through operator new while it exists. The
// replaced global operator new lives in AllocationCounter.cpp.
class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;
  long count() const;

 private:
  long start_;
};

}  // namespace testsupport
