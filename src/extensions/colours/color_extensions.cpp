#include "extensions/colours/color_extensions.h"

#include <algorithm>

namespace Extensions::ColorExtensions {

engine::Color Lighter(engine::Color color) { return Lighter(color, 0.25f); }

engine::Color Lighter(engine::Color color, float factor) {
    factor = std::clamp(factor, 0.0f, 1.0f);
    return {color.r + (1 - color.r) * factor, color.g + (1 - color.g) * factor,
            color.b + (1 - color.b) * factor, color.a};
}

}  // namespace Extensions::ColorExtensions
