#pragma once
// Colour adjustments on the engine's colour. Channels are never clamped.
#include "engine/math/color.h"

namespace Extensions::ColorExtensions {

// Moves r, g and b a quarter of the way toward 1; alpha unchanged.
engine::Color Lighter(engine::Color color);
// Moves r, g and b toward 1 by factor, clamped into [0, 1]; alpha unchanged.
engine::Color Lighter(engine::Color color, float factor);

}  // namespace Extensions::ColorExtensions
