#pragma once
// The screen: its size in pixels, its density and orientation. The backend reports them; game
// code reads them through world.GetSystem<Screen>().
#include "engine/core/system.h"
#include "engine/math/rect.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class Screen final : public System {
  public:
    // Density used when the platform reports none (0): Android's baseline density (mdpi),
    // the value its own display metrics assume for a display that states no density. Desktop
    // test drivers (Xvfb, SDL's dummy driver) report none.
    static constexpr float kFallbackDpi = 160.0f;

    int width() const { return width_; }
    int height() const { return height_; }
    // Dots per inch; never 0: a reported 0 (or a negative or non-finite value) gives the fallback.
    float dpi() const;
    // What the platform reported, 0 when it did not know.
    float reportedDpi() const { return reportedDpi_; }
    ScreenOrientation orientation() const { return orientation_; }
    // The part of the screen not covered by notches and system bars, in pixels.
    Rect safeArea() const {
        return safeArea_.width > 0 ? safeArea_ : Rect(0, 0, float(width_), float(height_));
    }

    // --- set by the backend ---
    // Throws ArgumentOutOfRangeException for a width or height below 1.
    void SetResolution(int width, int height);
    void SetReportedDpi(float dpi) { reportedDpi_ = dpi; }
    void SetOrientation(ScreenOrientation o) { orientation_ = o; }
    void SetSafeArea(Rect area) { safeArea_ = area; }

  private:
    int width_ = 720;
    int height_ = 1280;
    float reportedDpi_ = 0;
    ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    Rect safeArea_;
};

}  // namespace engine
