#include "engine/physics/spatial_grid.h"

#include <algorithm>

namespace engine::physics {

SpatialGrid::SpatialGrid(double cellSize) : cellSize_(cellSize), inverse_(1.0 / cellSize) {}

std::uint64_t SpatialGrid::Key(int x, int y, int z) {
    // NOLINTNEXTLINE(bugprone-misplaced-widening-cast): the sum is within 21 bits.
    auto part = [](int v) { return static_cast<std::uint64_t>(v + kIndexLimit + 1); };
    return (part(x) << 42) | (part(y) << 21) | part(z);
}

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
                    if (!Inside(x, y, z, oldLo, oldHi)) Cell(Key(x, y, z)).push_back(item);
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
            for (int z = a[2]; z <= b[2]; ++z) Cell(Key(x, y, z)).push_back(item);
        }
    }
}

std::vector<std::uint32_t>& SpatialGrid::Cell(std::uint64_t key) {
    auto& cell = cells_[key];
    // Room for a few from the start: a body passing through a cell that one item holds (a row's
    // group) then joins it without making the list anew.
    if (cell.capacity() == 0) cell.reserve(4);
    return cell;
}

void SpatialGrid::RemoveFrom(std::uint64_t key, std::uint32_t item) {
    auto it = cells_.find(key);
    if (it == cells_.end()) return;
    auto& list = it->second;
    auto pos = std::find(list.begin(), list.end(), item);
    if (pos != list.end()) {
        *pos = list.back();
        list.pop_back();
    }
    // An empty cell stays, with its storage: a body moving through the grid would otherwise
    // make and free cells step after step.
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
    cells_.clear();
    oversized_.clear();
}

}  // namespace engine::physics
