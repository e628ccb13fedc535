/*
 * Forwards a component's routines and delayed calls to the running engine's scheduler, passing the
 * component along as owner so that bulk stops and name lookups can be limited to it. An engine
 * must have been entered first.
 */
#include "engine/core/Component.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Scheduler.h"

namespace engine {

RoutineId Component::StartRoutine(Routine routine) {
  return EngineContext::Get().scheduler().Start(*this, std::move(routine));
}
// Only the id goes along here, so ownership is not checked at this point.
void Component::StopRoutine(RoutineId id) {
  EngineContext::Get().scheduler().Stop(id);
}
void Component::StopAllRoutines() {
  EngineContext::Get().scheduler().StopAll(*this);
}

void Component::Invoke(std::string_view name, float delaySeconds, std::function<void()> fn) {
  EngineContext::Get().scheduler().Invoke(*this, name, delaySeconds, std::move(fn));
}
void Component::CancelInvoke(std::string_view name) {
  EngineContext::Get().scheduler().CancelInvoke(*this, name);
}
void Component::CancelAllInvokes() {
  EngineContext::Get().scheduler().CancelAllInvokes(*this);
}
bool Component::IsInvoking(std::string_view name) const {
  return EngineContext::Get().scheduler().IsInvoking(*this, name);
}

}  // namespace engine
