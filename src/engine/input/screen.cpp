/*
 * Checks the screen's size when it is set, but its density only when it is read.
 */
#include "engine/input/screen.h"

#include <cmath>

#include "engine/errors.h"

namespace engine {

float Screen::dpi() const {
    // NaN compares false with 0, so it needs the isfinite test.
    if (!std::isfinite(reportedDpi_) || reportedDpi_ <= 0) return kFallbackDpi;
    return reportedDpi_;
}

void Screen::SetResolution(int width, int height) {
    if (width < 1)
        throw ArgumentOutOfRangeException("The screen width must be at least 1 pixel.", "width");
    if (height < 1)
        throw ArgumentOutOfRangeException("The screen height must be at least 1 pixel.", "height");
    // Stored only after both checks, so a throw keeps the old size.
    width_ = width;
    height_ = height;
}

}  // namespace engine
