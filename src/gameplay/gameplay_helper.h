#pragma once
#include "engine/math/color.h"
#include "gameplay/block_color.h"
#include "gameplay/shaft_geometry.h"

namespace GameplayHelper {

// Vertical distance between two rows.
inline constexpr float layerSeparation = ShaftGeometry::kRowPitch;

// The palette; any value outside 0..15 gives black.
engine::Color GetColor(BlockColor color);

}  // namespace GameplayHelper
