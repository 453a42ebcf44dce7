/*
 * Hands routine starts, stops and queries to the current engine's routine runner, which files them
 * by owner and name.
 */
#include "framework/CoDelegator.h"

namespace {
// Ownerless starts and by-name stops must share one key, so null becomes the delegator's game
// object.
const void* OwnerOr(const void* owner) {
    return owner ? owner : &CoDelegator::Instance().gameObject();
}
}  // namespace

engine::RoutineHandle CoDelegator::StartCoroutine(engine::Routine routine, std::string name,
                                                  const void* owner) {
    return engine::Engine::Current().routines().Start(std::move(routine), OwnerOr(owner), std::move(name));
}

void CoDelegator::StopCoroutine(engine::RoutineHandle handle) {
    engine::Engine::Current().routines().Stop(handle);
}

void CoDelegator::StopCoroutine(std::string_view name, const void* owner) {
    engine::Engine::Current().routines().Stop(OwnerOr(owner), name);
}

// The owner goes through as given, without the null substitution.
void CoDelegator::StopCoroutines(const void* owner) {
    engine::Engine::Current().routines().StopAll(owner);
}

bool CoDelegator::IsRunning(engine::RoutineHandle handle) {
    return engine::Engine::Current().routines().IsRunning(handle);
}
