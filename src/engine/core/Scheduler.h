#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

// Timed work of the frame loop: running routines and delayed calls by name.
// Both are owned by a component; stopping the owner ends them.
class Scheduler {
 public:
  Scheduler();
  ~Scheduler();

  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineId id) const;
  int RunningCount() const;

  void Invoke(Component& owner, std::string_view name, float delay, std::function<void()> fn);
  void CancelInvoke(const Component& owner, std::string_view name);
  void CancelAllInvokes(const Component& owner);
  bool IsInvoking(const Component& owner, std::string_view name) const;

  // Frame phases.
  void RunDue(int64_t frame, double scaledTime);  // routines and delayed calls
  void RunEndOfFrame(int64_t frame);
  // Scaled seconds until a routine or delayed call falls due (0: one may in the next frame;
  // infinity: none waits on time).
  double SecondsUntilDue(double scaledTime) const;

 private:
  struct Entry {
    RoutineId id;
    Component* owner;
    Routine::Handle handle;
    bool running = false;
    bool dead = false;
  };
  struct Delayed {
    Component* owner;
    std::string name;
    double due;
    std::function<void()> fn;
    bool dead = false;
  };
  bool Due(const Entry& e, int64_t frame, double scaledTime) const;
  void Resume(size_t index);
  void Kill(Entry& e);
  void Compact();

  std::vector<Entry> routines_;
  std::vector<Delayed> delayed_;
  RoutineId nextId_ = 1;
  int depth_ = 0;  // > 0 while routines are being resumed
};

}  // namespace engine
