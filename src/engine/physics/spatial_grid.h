#pragma once
// The broad phase: a uniform grid hashed by cell, so that a move or a contact test looks only at
// the colliders in the cells it covers. Colliders too large for the grid sit in a list that every
// query sees.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/shape.h"

namespace engine {

class Collider;

namespace physics {

// The cells a collider occupies, kept by the collider itself.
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
    // Puts item in the cells its box lo..hi covers; cheap when they did not change.
    void Update(Collider* item, GridProxy& proxy, Vec3d lo, Vec3d hi);
    void Remove(Collider* item, GridProxy& proxy);
    void Clear();

    // Calls visit(Collider*) for every item whose cells meet the box lo..hi; an item may come
    // more than once. Returns false, visiting nothing, when the box covers more than maxCells
    // cells (the caller then looks at every collider).
    template <typename F>
    bool Query(Vec3d lo, Vec3d hi, std::int64_t maxCells, F&& visit) const;

private:
    static constexpr int kMaxCellsPerItem = 64;
    static std::uint64_t Key(int x, int y, int z);
    int CellOf(double v) const;
    void Range(Vec3d lo, Vec3d hi, int out0[3], int out1[3]) const;

    double cellSize_;
    double inverse_;
    std::unordered_map<std::uint64_t, std::vector<Collider*>> cells_;
    std::vector<Collider*> oversized_;
};

template <typename F>
bool SpatialGrid::Query(Vec3d lo, Vec3d hi, std::int64_t maxCells, F&& visit) const {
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
                for (Collider* c : it->second) visit(c);
            }
        }
    }
    for (Collider* c : oversized_) visit(c);
    return true;
}

}  // namespace physics
}  // namespace engine
