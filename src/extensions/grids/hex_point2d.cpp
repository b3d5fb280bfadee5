/*
 * Formats a hexagonal cell's axial point as UTF-16 text, computing Z from the stored x and y.
 */
#include "extensions/grids/hex_point2d.h"

#include <string>

#include "engine/runtime/text_encoding.h"

namespace Extensions {

std::u16string HexPoint2D::ToString() const {
    return engine::ToUtf16("{X: " + std::to_string(x) + ", Y: " + std::to_string(y) +
                           ", Z: " + std::to_string(Z()) + "}");
}

}  // namespace Extensions
