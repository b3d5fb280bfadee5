/*
 * Joins the decimal coordinates as narrow text first and converts the whole to UTF-16 once.
 */
#include "extensions/grids/point2d.h"

#include <string>

#include "engine/runtime/text_encoding.h"

namespace Extensions {

std::u16string Point2D::ToString() const {
    return engine::ToUtf16("[X: " + std::to_string(x) + ", Y: " + std::to_string(y) + "]");
}

}  // namespace Extensions
