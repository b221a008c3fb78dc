/*
 * Passes a component's requests on to its object, the current World or the current Scheduler.
 * Without a scheduler, routine and timed calls have no effect, and without a world SetEnabled
 * changes just the flag. The object pointer is used untested, so the component must be attached
 * before its transform, tag or active state is read.
 */
#include "platform/Component.h"

#include "engine/scene/World.h"
#include "engine/time/Scheduler.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/Transform.h"

namespace od {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::tag() const { return object_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return object_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    if (engine::World* world = engine::World::Current()) world->SetComponentEnabled(*this, enabled);
    else enabled_ = enabled;
}

// An enabled component under an inactive parent still reports false.
bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

bool Component::isMarkedForDestroy() const {
    // Destroying the object takes its components along, so its mark counts for them too.
    return destroyRequested_ || object_->isMarkedForDestroy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    engine::Scheduler* s = engine::Scheduler::Current();
    if (!s) {
        Log("StartRoutine: no scheduler is running");
        // The caller gets an empty handle, and the routine is dropped without having run.
        return {};
    }
    return s->Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (engine::Scheduler* s = engine::Scheduler::Current()) s->Stop(handle);
}

void Component::StopAllRoutines() {
    if (engine::Scheduler* s = engine::Scheduler::Current()) s->StopAll(*this);
}

void Component::Invoke(std::string_view method, float seconds) {
    if (engine::Scheduler* s = engine::Scheduler::Current()) s->Invoke(*this, method, seconds);
}

void Component::CancelInvoke() {
    if (engine::Scheduler* s = engine::Scheduler::Current()) s->CancelInvoke(*this);
}

void Component::CancelInvoke(std::string_view method) {
    if (engine::Scheduler* s = engine::Scheduler::Current()) s->CancelInvoke(*this, method);
}

bool Component::IsInvoking(std::string_view method) const {
    engine::Scheduler* s = engine::Scheduler::Current();
    return s && s->IsInvoking(*this, method);
}

std::string_view Component::className() const {
    // typeid of *this gives the most derived class, so a subclass finds its own entry. The view
    // returned points into that entry, and an unregistered class gives an empty one.
    const ClassInfo* info = Registry::Global().Find(std::type_index(typeid(*this)));
    return info ? std::string_view(info->name) : std::string_view();
}

}  // namespace od
