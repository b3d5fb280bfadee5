#include "engine/core/clone_context.h"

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
    // The last mapping of an id wins, as a map's assignment would have it.
    std::stable_sort(map_.begin(), map_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::sort(handles_.begin(), handles_.end());
    handles_.erase(std::unique(handles_.begin(), handles_.end()), handles_.end());
    for (HandleBase* h : handles_) {
        Object* target = h->GetObject();
        if (!target) continue;
        const std::int64_t id = target->InstanceId();
        auto it = std::upper_bound(map_.begin(), map_.end(), id,
                                   [](std::int64_t v, const auto& e) { return v < e.first; });
        if (it != map_.begin() && (it - 1)->first == id) h->Reset((it - 1)->second);
    }
    handles_.clear();
    active_ = this;
}

}  // namespace engine
