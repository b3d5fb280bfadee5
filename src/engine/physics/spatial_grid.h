#pragma once
// The broad phase: a uniform grid hashed by cell, so that a move or a contact test looks only at
// the colliders in the cells it covers. Items are the physics world's collider slots; items too
// large for the grid sit in a list that every query sees.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/shape.h"

namespace engine::physics {

// The cells an item occupies, kept with the item.
struct GridProxy {
    int lo[3]{};
    int hi[3]{};
    bool inGrid = false;
    bool oversized = false;
};

class SpatialGrid {
  public:
    explicit SpatialGrid(double cellSize = 4.0);

    double cellSize() const { return cellSize_; }
    // Puts item in the cells its box lo..hi covers; cheap when they did not change (a block
    // sliding inside its cells: the usual case, so it is answered here).
    void Update(std::uint32_t item, GridProxy& proxy, const Vec3d& lo, const Vec3d& hi) {
        if (proxy.inGrid && !proxy.oversized && Keeps(proxy, 0, lo.x, hi.x) &&
            Keeps(proxy, 1, lo.y, hi.y) && Keeps(proxy, 2, lo.z, hi.z))
            return;
        int a[3], b[3];
        Range(lo, hi, a, b);
        if (proxy.inGrid && std::equal(a, a + 3, proxy.lo) && std::equal(b, b + 3, proxy.hi))
            return;
        Place(item, proxy, a, b);
    }
    void Remove(std::uint32_t item, GridProxy& proxy);
    void Clear();

    // Calls visit(item) for every item whose cells meet the box lo..hi; an item may come more
    // than once. Returns false, visiting nothing, when the box covers more than maxCells cells
    // (the caller then looks at every item).
    template <typename F>
    bool Query(const Vec3d& lo, const Vec3d& hi, std::int64_t maxCells, F&& visit) const;

  private:
    static constexpr int kMaxCellsPerItem = 64;
    static constexpr int kIndexLimit = (1 << 20) - 1;  // three indices pack into one key
    static std::uint64_t Key(int x, int y, int z);
    void Place(std::uint32_t item, GridProxy& proxy, const int a[3], const int b[3]);
    void RemoveFrom(std::uint64_t key, std::uint32_t item);
    std::vector<std::uint32_t>& Cell(std::uint64_t key);
    // Whether lo..hi on the axis still falls in the proxy's cells there: the test CellOf makes,
    // (cell <= v / size < cell + 1), without its rounding down. The cells at the index limits,
    // where CellOf clamps, are left to the full test.
    bool Keeps(const GridProxy& p, int axis, double lo, double hi) const {
        const int a = p.lo[axis], b = p.hi[axis];
        if (a <= -kIndexLimit || b >= kIndexLimit - 1) return false;
        const double l = lo * inverse_, h = hi * inverse_;
        return l >= a && l < a + 1 && h >= b && h < b + 1;
    }
    int CellOf(double v) const {
        double c = v * inverse_;
        if (!(c > -kIndexLimit)) return -kIndexLimit;  // also catches NaN
        if (c >= kIndexLimit) return kIndexLimit;
        // Rounding down without a library call: this runs for every collider in every step.
        int i = static_cast<int>(c);
        return c < i ? i - 1 : i;
    }
    void Range(const Vec3d& lo, const Vec3d& hi, int out0[3], int out1[3]) const {
        for (int i = 0; i < 3; ++i) {
            out0[i] = CellOf(lo[i]);
            int h = CellOf(hi[i]);
            out1[i] = h < out0[i] ? out0[i] : h;
        }
    }

    double cellSize_;
    double inverse_;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
    std::vector<std::uint32_t> oversized_;
};

template <typename F>
bool SpatialGrid::Query(const Vec3d& lo, const Vec3d& hi, std::int64_t maxCells, F&& visit) const {
    int a[3], b[3];
    Range(lo, hi, a, b);
    std::int64_t count = 1;
    for (int i = 0; i < 3; ++i) count *= static_cast<std::int64_t>(b[i]) - a[i] + 1;
    if (count > maxCells) return false;
    for (int x = a[0]; x <= b[0]; ++x) {
        for (int y = a[1]; y <= b[1]; ++y) {
            for (int z = a[2]; z <= b[2]; ++z) {
                auto it = cells_.find(Key(x, y, z));
                if (it == cells_.end()) continue;
                // By index: the list is the cell's own and visiting never changes it.
                for (std::uint32_t item : it->second) visit(item);
            }
        }
    }
    for (std::uint32_t item : oversized_) visit(item);
    return true;
}

}  // namespace engine::physics
