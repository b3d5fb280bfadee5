#include "engine/scene/clone_context.h"

namespace engine {

thread_local CloneContext* CloneContext::active_ = nullptr;

CloneContext::CloneContext() : previous_(active_) {
    active_ = this;
}
CloneContext::~CloneContext() {
    active_ = previous_;
}

void CloneContext::RemapAll() {
    // Stop tracking first: reassigning below must not register anything again.
    active_ = previous_;
    for (HandleBase* h : handles_) {
        Object* target = h->GetObject();
        if (!target) continue;
        auto it = map_.find(target->InstanceId());
        if (it != map_.end()) h->Reset(it->second);
    }
    handles_.clear();
    active_ = this;
}

}  // namespace engine
