#pragma once
// The shaft's geometry, in world units: where rows stand, where their slots are, and the ring the
// rows slide around. The generator, the rows, the blocks, the ball and the built-in player all
// read it from here.
#include <cmath>

namespace ShaftGeometry {

inline constexpr int kSlots = 10;                           // block slots per row
inline constexpr float kRowPitch = 5.0f;                    // vertical distance between two rows
inline constexpr float kSlotWidth = 3.0f;                   // horizontal distance between two slots
inline constexpr float kRingWidth = kSlots * kSlotWidth;    // a row's period as it slides (30)
inline constexpr float kRingHalfWidth = kRingWidth * 0.5f;  // the ring runs from -15 to 15
inline constexpr float kFirstSlotX = -12.0f;  // slot 0 at rest; slot 9 sits on the ring's edge
inline constexpr int kRowsAboveFirst = 8;     // row 0 stands 8 pitches below the generator

// Local x of a slot of a row at rest.
constexpr float SlotX(int slot) {
    return kFirstSlotX + kSlotWidth * static_cast<float>(slot);
}

// Local height of row i below the generator (the goal stands at RowHeight(rowCount)).
constexpr float RowHeight(int row) {
    return -static_cast<float>(row + kRowsAboveFirst) * kRowPitch;
}

// The number of the row below a ball at height y: -7 at the origin, 0 once past row 0's top.
inline int RowBelow(float y) {
    return static_cast<int>(std::floor(y / -kRowPitch)) - (kRowsAboveFirst - 1);
}

// A sideways distance brought into the ring's period, (-15, 15].
inline float Wrap(float d) {
    // Within half a ring already (most asks): what the remainder would give back unchanged.
    if (std::fabs(d) < kRingHalfWidth) return d;
    d = std::fmod(d, kRingWidth);
    if (d > kRingHalfWidth) d -= kRingWidth;
    if (d <= -kRingHalfWidth) d += kRingWidth;
    return d;
}

}  // namespace ShaftGeometry
