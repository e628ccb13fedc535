#include "engine/core/Scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {
// An object counts as destroyed from its Destroy call: its timed work stops then.
bool OwnerDestroyed(const Component& owner) {
  return owner.object().destroyed();
}
}  // namespace

void Routine::promise_type::unhandled_exception() noexcept {
  Log::Error("Routine ended by an exception");
}

Scheduler::Scheduler() {
  routines_.reserve(256);
  delayed_.reserve(64);
}

Scheduler::~Scheduler() {
  for (auto& e : routines_)
    if (e.handle) e.handle.destroy();
}

RoutineId Scheduler::Start(Component& owner, Routine routine) {
  if (!routine.valid()) return 0;
  if (!owner.object().activeInHierarchy()) {
    Log::Error("Routine not started: object '" + owner.object().name() + "' is inactive");
    return 0;  // the routine is destroyed unrun with `routine`
  }
  RoutineId id = nextId_++;
  routines_.push_back({id, &owner, routine.Release()});
  Resume(routines_.size() - 1);
  return id;
}

void Scheduler::Resume(size_t index) {
  // Resuming may start other routines and grow the vector: keep only the handle.
  Routine::Handle h = routines_[index].handle;
  routines_[index].running = true;
  ++depth_;
  h.promise().wait = Routine::Wait::None;
  h.resume();
  --depth_;
  // Entries only move when compacting, never while a routine runs: the index still holds it.
  Entry& e = routines_[index];
  e.running = false;
  if (h.done() || e.dead) Kill(e);
  if (depth_ == 0) Compact();
}

void Scheduler::Kill(Entry& e) {
  e.dead = true;
  if (e.running || !e.handle) return;  // destroyed once it suspends
  e.handle.destroy();
  e.handle = {};
}

void Scheduler::Compact() {
  std::erase_if(routines_, [](const Entry& e) { return e.dead && !e.handle; });
}

void Scheduler::Stop(RoutineId id) {
  for (auto& e : routines_)
    if (e.id == id && !e.dead) Kill(e);
  if (depth_ == 0) Compact();
}

void Scheduler::StopAll(const Component& owner) {
  for (auto& e : routines_)
    if (e.owner == &owner && !e.dead) Kill(e);
  if (depth_ == 0) Compact();
}

bool Scheduler::IsRunning(RoutineId id) const {
  for (const auto& e : routines_)
    if (e.id == id) return !e.dead;
  return false;
}

int Scheduler::RunningCount() const {
  return static_cast<int>(
      std::count_if(routines_.begin(), routines_.end(), [](const Entry& e) { return !e.dead; }));
}

bool Scheduler::Due(const Entry& e, int64_t frame, double scaledTime) const {
  if (e.dead || e.running || !e.handle || OwnerDestroyed(*e.owner)) return false;
  const auto& p = e.handle.promise();
  if (p.suspendFrame >= frame) return false;  // waits always end in a later frame
  switch (p.wait) {
    case Routine::Wait::Seconds:
      return scaledTime >= p.resumeAt - 1e-9;
    case Routine::Wait::NextFrame:
      return true;
    case Routine::Wait::Until:
      return !p.until || p.until();
    default:
      return false;
  }
}

void Scheduler::RunDue(int64_t frame, double scaledTime) {
  // Entries added while running wait for a later frame (their suspendFrame is this one).
  ++depth_;  // no compaction while indexes are in use
  for (size_t i = 0; i < routines_.size(); ++i)
    if (Due(routines_[i], frame, scaledTime)) Resume(i);
  --depth_;
  // Delayed calls: a call may add or cancel others.
  for (size_t i = 0; i < delayed_.size(); ++i) {
    if (delayed_[i].dead || scaledTime < delayed_[i].due - 1e-9) continue;
    if (OwnerDestroyed(*delayed_[i].owner)) continue;
    delayed_[i].dead = true;
    auto fn = std::move(delayed_[i].fn);
    fn();
  }
  std::erase_if(delayed_, [](const Delayed& d) { return d.dead; });
  Compact();
}

void Scheduler::RunEndOfFrame(int64_t) {
  ++depth_;
  // Routines started here wait for the next frame's end, like those started in the routine phase.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    const auto& e = routines_[i];
    if (!e.dead && !e.running && e.handle && !OwnerDestroyed(*e.owner) &&
        e.handle.promise().wait == Routine::Wait::EndOfFrame)
      Resume(i);
  }
  --depth_;
  Compact();
}

double Scheduler::SecondsUntilDue(double scaledTime) const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const auto& e : routines_) {
    if (e.dead || !e.handle) continue;
    const auto& p = e.handle.promise();
    if (p.wait != Routine::Wait::Seconds) return 0;  // next frame, end of frame, a condition
    soonest = std::min(soonest, p.resumeAt - scaledTime);
  }
  for (const auto& d : delayed_)
    if (!d.dead) soonest = std::min(soonest, d.due - scaledTime);
  return std::max(0.0, soonest);
}

void Scheduler::Invoke(Component& owner, std::string_view name, float delay,
                       std::function<void()> fn) {
  delayed_.push_back(
      {&owner, std::string(name), detail::CurrentScaledTime() + delay, std::move(fn)});
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view name) {
  for (auto& d : delayed_)
    if (d.owner == &owner && d.name == name) d.dead = true;
}

void Scheduler::CancelAllInvokes(const Component& owner) {
  for (auto& d : delayed_)
    if (d.owner == &owner) d.dead = true;
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
  for (const auto& d : delayed_)
    if (!d.dead && d.owner == &owner && d.name == name) return true;
  return false;
}

}  // namespace engine
