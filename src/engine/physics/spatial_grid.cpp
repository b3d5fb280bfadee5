#include "engine/physics/spatial_grid.h"

#include <algorithm>
#include <bit>

namespace engine::physics {

SpatialGrid::SpatialGrid(double cellSize) : cellSize_(cellSize), inverse_(1.0 / cellSize) {}

namespace {

bool Inside(int x, int y, int z, const int lo[3], const int hi[3]) {
    return x >= lo[0] && x <= hi[0] && y >= lo[1] && y <= hi[1] && z >= lo[2] && z <= hi[2];
}

}  // namespace

void SpatialGrid::Place(std::uint32_t item, GridProxy& proxy, const int a[3], const int b[3]) {
    std::int64_t count = 1;
    for (int i = 0; i < 3; ++i) count *= static_cast<std::int64_t>(b[i]) - a[i] + 1;
    if (count > kMaxCellsPerItem) {
        Remove(item, proxy);
        std::copy(a, a + 3, proxy.lo);
        std::copy(b, b + 3, proxy.hi);
        proxy.inGrid = true;
        proxy.oversized = true;
        oversized_.push_back(item);
        return;
    }
    if (proxy.inGrid && !proxy.oversized) {
        // A move to nearby cells (a block sliding over a cell's edge): only the cells it leaves
        // and the ones it enters change.
        int oldLo[3], oldHi[3];
        std::copy(proxy.lo, proxy.lo + 3, oldLo);
        std::copy(proxy.hi, proxy.hi + 3, oldHi);
        for (int x = oldLo[0]; x <= oldHi[0]; ++x) {
            for (int y = oldLo[1]; y <= oldHi[1]; ++y) {
                for (int z = oldLo[2]; z <= oldHi[2]; ++z) {
                    if (!Inside(x, y, z, a, b)) RemoveFrom(Key(x, y, z), item);
                }
            }
        }
        std::copy(a, a + 3, proxy.lo);
        std::copy(b, b + 3, proxy.hi);
        for (int x = a[0]; x <= b[0]; ++x) {
            for (int y = a[1]; y <= b[1]; ++y) {
                for (int z = a[2]; z <= b[2]; ++z) {
                    if (!Inside(x, y, z, oldLo, oldHi)) AddTo(Key(x, y, z), item);
                }
            }
        }
        return;
    }
    Remove(item, proxy);
    std::copy(a, a + 3, proxy.lo);
    std::copy(b, b + 3, proxy.hi);
    proxy.inGrid = true;
    proxy.oversized = false;
    for (int x = a[0]; x <= b[0]; ++x) {
        for (int y = a[1]; y <= b[1]; ++y) {
            for (int z = a[2]; z <= b[2]; ++z) AddTo(Key(x, y, z), item);
        }
    }
}

SpatialGrid::Slot& SpatialGrid::Cell(std::uint64_t key) {
    // At most half full, so that a probe ends soon; grown well ahead, so that seldom.
    if ((cellCount_ + 1) * 2 > slots_.size()) Grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Home(key);; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.key == key) return slot;
        if (slot.key == 0) {
            slot.key = key;
            ++cellCount_;
            return slot;
        }
    }
}

void SpatialGrid::Grow() {
    // Four times over: a scene that grows as it is laid out rehashes a few times, not often.
    std::size_t size = std::max<std::size_t>(256, slots_.size() * 4);
    std::vector<Slot> old(size);
    old.swap(slots_);
    shift_ = 64 - std::countr_zero(size);
    const std::size_t mask = size - 1;
    for (const Slot& cell : old) {
        if (cell.key == 0) continue;
        std::size_t i = Home(cell.key);
        while (slots_[i].key != 0) i = (i + 1) & mask;
        slots_[i] = cell;
    }
}

void SpatialGrid::AddTo(std::uint64_t key, std::uint32_t item) {
    Slot& cell = Cell(key);
    std::uint32_t l = freeLink_;
    if (l != kNone) {
        freeLink_ = links_[l].next;
    } else {
        l = static_cast<std::uint32_t>(links_.size());
        links_.push_back({});
    }
    links_[l] = {item, cell.head};
    cell.head = l;
}

void SpatialGrid::RemoveFrom(std::uint64_t key, std::uint32_t item) {
    const std::size_t cell = Find(key);
    if (cell == kAbsent) return;
    // An empty cell stays in the table: a body moving through the grid would otherwise make and
    // drop cells step after step.
    std::uint32_t* at = &slots_[cell].head;
    while (*at != kNone && links_[*at].item != item) at = &links_[*at].next;
    if (*at == kNone) return;
    const std::uint32_t l = *at;
    *at = links_[l].next;
    links_[l].next = freeLink_;
    freeLink_ = l;
}

void SpatialGrid::Remove(std::uint32_t item, GridProxy& proxy) {
    if (!proxy.inGrid) return;
    proxy.inGrid = false;
    if (proxy.oversized) {
        std::erase(oversized_, item);
        return;
    }
    for (int x = proxy.lo[0]; x <= proxy.hi[0]; ++x) {
        for (int y = proxy.lo[1]; y <= proxy.hi[1]; ++y) {
            for (int z = proxy.lo[2]; z <= proxy.hi[2]; ++z) RemoveFrom(Key(x, y, z), item);
        }
    }
}

void SpatialGrid::Clear() {
    std::fill(slots_.begin(), slots_.end(), Slot{});
    cellCount_ = 0;
    links_.clear();
    freeLink_ = kNone;
    oversized_.clear();
}

}  // namespace engine::physics
