/*
 * Holds the pointer to the one running engine, set by Enter and cleared by Leave or the
 * destructor.
 */
#include "engine/core/EngineContext.h"

#include <cassert>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
EngineContext* current = nullptr;
}

namespace detail {
int64_t CurrentFrame() {
  // Without an engine the frame count and the time read as 0 rather than asserting as Get does.
  return current ? current->time().frameCount() : 0;
}
double CurrentScaledTime() {
  return current ? current->time().time() : 0;
}
}  // namespace detail

EngineContext::~EngineContext() {
  Leave();
}

void EngineContext::Enter() {
  assert(!current && "one engine at a time");
  current = this;
}

void EngineContext::Leave() {
  // Leaving twice, or leaving when never entered, changes nothing.
  if (current == this) current = nullptr;
}

EngineContext& EngineContext::Get() {
  assert(current && "no engine");
  return *current;
}

bool EngineContext::Exists() {
  return current != nullptr;
}

}  // namespace engine
