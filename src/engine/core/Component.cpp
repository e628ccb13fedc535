/*
 * Hands a component's routine and delayed-call requests to the scheduler of the one current
 * engine, so an Engine must exist before these are called. The component passes itself as the
 * owner, except in StopRoutine, where the id alone picks the routine.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine {

RoutineId Component::StartRoutine(Routine routine) {
  return Engine::Get().scheduler().Start(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
  Engine::Get().scheduler().Stop(id);
}
void Component::StopAllRoutines() {
  Engine::Get().scheduler().StopAll(*this);
}

void Component::Invoke(std::string_view name, float delaySeconds, std::function<void()> fn) {
  Engine::Get().scheduler().Invoke(*this, name, delaySeconds, std::move(fn));
}
void Component::CancelInvoke(std::string_view name) {
  Engine::Get().scheduler().CancelInvoke(*this, name);
}
void Component::CancelAllInvokes() {
  Engine::Get().scheduler().CancelAllInvokes(*this);
}
bool Component::IsInvoking(std::string_view name) const {
  return Engine::Get().scheduler().IsInvoking(*this, name);
}

}  // namespace engine
