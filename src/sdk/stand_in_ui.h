#pragma once
// What the stand-in SDKs' own screens (the full-screen ads, the game services' screens and
// notice) share: one palette in the game's style, and the few parts they are built of, on the
// engine's UI. Every part is an object of the given name under its parent, so that tests and the
// desktop controls find it by path.
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/text.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
}  // namespace engine

namespace sdk::stand_in_ui {

// Dark ink on paper, an orange accent for what to press, a muted ink for what is said aside.
inline constexpr engine::Color kInk{0.15f, 0.16f, 0.21f, 1};
inline constexpr engine::Color kPaper{0.99f, 0.99f, 1.0f, 1};
inline constexpr engine::Color kAccent{0.98f, 0.52f, 0.16f, 1};
inline constexpr engine::Color kMuted{0.45f, 0.47f, 0.55f, 1};
inline constexpr engine::Color kQuiet{0.9f, 0.91f, 0.95f, 1};
inline constexpr engine::Color kShadow{0.05f, 0.06f, 0.12f, 0.28f};
// A dimmed view of the game under a screen that covers it.
inline constexpr engine::Color kBackdrop{0.05f, 0.06f, 0.1f, 0.6f};

// The canvas on self (made when missing), drawn at sortingOrder over the game's.
engine::Canvas& OverlayCanvas(engine::GameObject& self, int sortingOrder);

// A part filling its parent in one colour that takes every touch meant for what lies below.
engine::GameObject& CoverLayer(engine::GameObject& parent, const std::string& name,
                               engine::Color ground);

// A rounded card lifted off what lies below by a soft shadow, anchored and pivoted at anchor.
engine::Image& Card(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                    engine::Vector2 offset, engine::Vector2 size, engine::Color face = kPaper,
                    float radius = 40);

// A label anchored and pivoted at anchor that shrinks its text to fit (down to half its size).
engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                    engine::Vector2 offset, engine::Vector2 size, int fontSize,
                    engine::TextAnchor alignment, engine::Color color,
                    engine::FontStyle style = engine::FontStyle::Normal);

// A rounded button in the accent colour with its caption on a "Label" child; a press sinks it.
engine::Button& PressButton(engine::GameObject& parent, const std::string& name,
                            engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size,
                            int fontSize, engine::Text** label = nullptr);

}  // namespace sdk::stand_in_ui
