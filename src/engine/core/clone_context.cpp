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
    // The last mapping of an id wins, as a map's assignment would have it. A clone maps its
    // parts in about the order they were made, so a small list is nearly sorted already: an
    // insertion sort (stable, and with no working buffer) does it in about one pass.
    auto byId = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (map_.size() > 64) {
        std::stable_sort(map_.begin(), map_.end(), byId);
    } else {
        for (std::size_t i = 1; i < map_.size(); ++i) {
            auto item = map_[i];
            std::size_t j = i;
            for (; j > 0 && byId(item, map_[j - 1]); --j) map_[j] = map_[j - 1];
            map_[j] = item;
        }
    }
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
