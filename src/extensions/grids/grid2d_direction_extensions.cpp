/*
 * Turns a grid direction into its opposite or into the one 45 or 90 degrees to either side. Each
 * public function hands its own constant table to the shared Lookup, which checks the direction
 * and then indexes. The entry order must stay in step with the numeric values of Grid2DDirection.
 */
#include "extensions/grids/grid2d_direction_extensions.h"

namespace Extensions::Grid2DDirectionExtensions {

namespace {

using D = Grid2DDirection;

// Each table is indexed by the direction's value (NW, N, NE, W, E, SW, S, SE).
Grid2DDirection Lookup(const Grid2DDirection (&table)[8], Grid2DDirection direction) {
    // Must run before the indexing: a cast can put other integers in the enum, and those would
    // read outside the eight entries.
    if (!detail::IsDirection(direction)) detail::ThrowArgument();
    return table[static_cast<int>(direction)];
}

// Entry i holds the direction with value 7 - i: NorthWest (0) gives SouthEast (7).
constexpr Grid2DDirection kOpposite[8] = {D::SouthEast, D::South,     D::SouthWest, D::East,
                                          D::West,      D::NorthEast, D::North,     D::NorthWest};
constexpr Grid2DDirection kCW45[8] = {D::North,     D::NorthEast, D::East,      D::NorthWest,
                                      D::SouthEast, D::West,      D::SouthWest, D::South};
constexpr Grid2DDirection kCCW45[8] = {D::West,      D::NorthWest, D::North,     D::SouthWest,
                                       D::NorthEast, D::South,     D::SouthEast, D::East};
// Equals two kCW45 steps: North to NorthEast to East.
constexpr Grid2DDirection kCW90[8] = {D::NorthEast, D::East,      D::SouthEast, D::North,
                                      D::South,     D::NorthWest, D::West,      D::SouthWest};
constexpr Grid2DDirection kCCW90[8] = {D::SouthWest, D::West,      D::NorthWest, D::South,
                                       D::North,     D::SouthEast, D::East,      D::NorthEast};

}  // namespace

Grid2DDirection Opposite(Grid2DDirection direction) {
    return Lookup(kOpposite, direction);
}
Grid2DDirection CW45(Grid2DDirection direction) {
    return Lookup(kCW45, direction);
}
Grid2DDirection CCW45(Grid2DDirection direction) {
    return Lookup(kCCW45, direction);
}
Grid2DDirection CW90(Grid2DDirection direction) {
    return Lookup(kCW90, direction);
}
Grid2DDirection CCW90(Grid2DDirection direction) {
    return Lookup(kCCW90, direction);
}

}  // namespace Extensions::Grid2DDirectionExtensions
