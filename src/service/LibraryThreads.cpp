/*
 * Switches ThreadSanitizer's access checks off and on for the current thread through paired
 * guards. LibraryCode starts ignoring reads and writes and its destructor ends that; OurCode does
 * the reverse, so it belongs inside a LibraryCode scope on the same thread.
 */
#include "service/LibraryThreads.h"

#include <utility>

#if defined(__SANITIZE_THREAD__)
#define HEXDOTS_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define HEXDOTS_THREAD_SANITIZER 1
#endif
#endif

#if HEXDOTS_THREAD_SANITIZER
// The sanitizer runtime's annotations: per thread, nestable.
extern "C" {
void AnnotateIgnoreReadsBegin(const char* file, int line);
void AnnotateIgnoreReadsEnd(const char* file, int line);
void AnnotateIgnoreWritesBegin(const char* file, int line);
void AnnotateIgnoreWritesEnd(const char* file, int line);
}
#endif

namespace service {
namespace {

void Unchecked() {
#if HEXDOTS_THREAD_SANITIZER
  AnnotateIgnoreReadsBegin(__FILE__, __LINE__);
  AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
#endif
}

void Checked() {
#if HEXDOTS_THREAD_SANITIZER
  AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
  AnnotateIgnoreReadsEnd(__FILE__, __LINE__);
#endif
}

}  // namespace

LibraryCode::LibraryCode() {
  Unchecked();
}
LibraryCode::~LibraryCode() {
  Checked();
}

OurCode::OurCode() {
  Checked();
}
OurCode::~OurCode() {
  Unchecked();
}

void LibraryThreadPool::enqueue(std::function<void()> job) {
  // The guard is made inside the job because the ignore state belongs to the worker that runs it,
  // not the thread that queues it.
  pool_.enqueue([job = std::move(job)] {
    LibraryCode library;
    job();
  });
}

}  // namespace service
