#pragma once
// The broad phase: a uniform grid hashed by cell, so that a move or a contact test looks only at
// the colliders in the cells it covers. Items are the physics world's collider slots; items too
// large for the grid sit in a list that every query sees.
//
// Its storage is its own and kept: the cells sit in one open-addressed table and their items in
// one pool of links, both reused once made (a cell emptied stays, a link let go is taken again,
// Clear keeps them), so that play that slides rows into cells they never covered, or moves
// items from cell to cell, allocates nothing once the grid has grown to the scene.
#include <algorithm>
#include <cstdint>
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
    // Empties the grid, keeping its storage for what comes next.
    void Clear();

    // Calls visit(item) for every item whose cells meet the box lo..hi; an item may come more
    // than once. Returns false, visiting nothing, when the box covers more than maxCells cells
    // (the caller then looks at every item).
    template <typename F>
    bool Query(const Vec3d& lo, const Vec3d& hi, std::int64_t maxCells, F&& visit) const;

  private:
    static constexpr int kMaxCellsPerItem = 64;
    static constexpr int kIndexLimit = (1 << 20) - 1;  // three indices pack into one key
    static constexpr std::uint32_t kNone = 0xffffffffu;
    // A cell of the table: its key (0 for a free place: no cell's key is 0) and its first link.
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t head = kNone;
    };
    struct Link {
        std::uint32_t item;
        std::uint32_t next;
    };
    static std::uint64_t Key(int x, int y, int z) {
        // NOLINTNEXTLINE(bugprone-misplaced-widening-cast): the sum is within 21 bits.
        auto part = [](int v) { return static_cast<std::uint64_t>(v + kIndexLimit + 1); };
        return (part(x) << 42) | (part(y) << 21) | part(z);
    }
    void Place(std::uint32_t item, GridProxy& proxy, const int a[3], const int b[3]);
    void AddTo(std::uint64_t key, std::uint32_t item);
    void RemoveFrom(std::uint64_t key, std::uint32_t item);
    // The cell's place in the table, made if it has none.
    Slot& Cell(std::uint64_t key);
    // The cell's place in the table, or kAbsent.
    static constexpr std::size_t kAbsent = ~std::size_t{0};
    std::size_t Find(std::uint64_t key) const;
    std::size_t Home(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    void Grow();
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
    std::vector<Slot> slots_;  // a power of two of them, at most half in use
    std::size_t cellCount_ = 0;
    int shift_ = 64;  // 64 less the table's size in bits
    std::vector<Link> links_;
    std::uint32_t freeLink_ = kNone;  // links let go, chained through next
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
                const std::size_t cell = Find(Key(x, y, z));
                if (cell == kAbsent) continue;
                // By index: visiting never changes the grid.
                for (std::uint32_t l = slots_[cell].head; l != kNone; l = links_[l].next)
                    visit(links_[l].item);
            }
        }
    }
    for (std::uint32_t item : oversized_) visit(item);
    return true;
}

inline std::size_t SpatialGrid::Find(std::uint64_t key) const {
    if (cellCount_ == 0) return kAbsent;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Home(key);; i = (i + 1) & mask) {
        if (slots_[i].key == key) return i;
        if (slots_[i].key == 0) return kAbsent;
    }
}

}  // namespace engine::physics
