#include "engine/core/component.h"

#include "engine/core/world.h"

namespace engine {

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!gameObject_ || gameObject_->IsTemplate() || !awoken_) return;
    if (value && gameObject_->activeInHierarchy()) {
        world().Activate(*this);
    } else if (!value && enabledCalled_) {
        world().Deactivate(*this);
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    return world().routines().Start(*this, routine.Release());
}

void Component::StopRoutine(RoutineId id) {
    world().routines().Stop(id);
}

void Component::StopAllRoutines() {
    world().routines().StopAll(*this);
}

}  // namespace engine
