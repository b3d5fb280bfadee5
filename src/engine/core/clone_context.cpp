#include "engine/core/clone_context.h"

namespace engine {

namespace {
// The outermost clone's lists, kept from one clone to the next (a scene clones rows of blocks
// by the hundred): a clone grows no list again once they have grown to its size.
struct SpareLists {
    std::vector<HandleBase*> handles;
    std::vector<std::pair<std::int64_t, Object*>> map;
};
thread_local SpareLists spare;
}  // namespace

CloneContext::CloneContext() : previous_(detail::activeClone) {
    if (!previous_) {
        handles_.swap(spare.handles);
        map_.swap(spare.map);
    }
    detail::activeClone = this;
}
CloneContext::~CloneContext() {
    detail::activeClone = previous_;
    if (!previous_) {
        handles_.clear();
        map_.clear();
        handles_.swap(spare.handles);
        map_.swap(spare.map);
    }
}

void CloneContext::RemapAll() {
    // Stop tracking first: reassigning below must not register anything again.
    detail::activeClone = previous_;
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
    detail::activeClone = this;
}

}  // namespace engine
