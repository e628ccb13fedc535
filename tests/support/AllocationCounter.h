#pragma once

namespace testsupport {

// Counts the heap allocations made through operator new while it exists. The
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
