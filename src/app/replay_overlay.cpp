#include "app/replay_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/screen.h"
#include "engine/render/screen_overlay.h"

namespace rowfall {
namespace {

// Frames a trail dot stays on the screen, fading.
constexpr std::int64_t kTrailFrames = 30;

void Disc(engine::DrawCommand& cmd, engine::Vector2 centre, float radius, engine::Color color) {
    constexpr int kSides = 12;
    for (int i = 0; i < kSides; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / kSides;
        const float a1 = 6.2831853f * static_cast<float>(i + 1) / kSides;
        cmd.triangles.push_back({centre, color, {}});
        cmd.triangles.push_back(
            {{centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)}, color, {}});
        cmd.triangles.push_back(
            {{centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)}, color, {}});
    }
}

void Box(engine::DrawCommand& cmd, engine::Rect r, engine::Color color) {
    const engine::Vector2 a{r.x, r.y}, b{r.x + r.width, r.y}, c{r.x + r.width, r.y + r.height},
        d{r.x, r.y + r.height};
    for (engine::Vector2 v : {a, b, c, a, c, d}) cmd.triangles.push_back({v, color, {}});
}

}  // namespace

ReplayOverlay::ReplayOverlay(engine::World& world) : world_(world) {
    world.GetSystem<engine::ScreenOverlay>();
}

ReplayOverlay::~ReplayOverlay() {
    if (auto* overlay = world_.FindSystem<engine::ScreenOverlay>()) overlay->commands.clear();
}

void ReplayOverlay::Show(int speed, bool paused, std::int64_t frame, std::int64_t frames) {
    if (speed == speed_ && paused == paused_ && frame == frame_ && frames == frames_) return;
    speed_ = speed;
    paused_ = paused;
    frame_ = frame;
    frames_ = frames;
    Rebuild();
}

void ReplayOverlay::Follow(engine::World& world, const engine::InputFrame& input) {
    now_ = world.time().frameCount();
    frame_ = now_;
    for (const engine::FingerSample& f : input.fingers) {
        if (!f.canceled) trail_.push_back({f.position, now_});
    }
    while (!trail_.empty() && now_ - trail_.front().frame >= kTrailFrames) trail_.pop_front();
    Rebuild();
}

void ReplayOverlay::Rebuild() {
    auto* overlay = world_.FindSystem<engine::ScreenOverlay>();
    if (!overlay) return;
    const auto& screen = world_.GetSystem<engine::Screen>();
    const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
    const float unit = std::max(8.0f, h / 64.0f);
    overlay->commands.clear();

    engine::DrawCommand trail;
    trail.kind = engine::DrawKind::Mesh;
    trail.objectName = "ReplayTrail";
    for (const Dot& d : trail_) {
        const float age = static_cast<float>(now_ - d.frame) / static_cast<float>(kTrailFrames);
        const float fade = 1.0f - age;
        // Drawn from the top-left, as every draw list is.
        Disc(trail, {d.at.x, h - d.at.y}, unit * (0.35f + 0.45f * fade),
             engine::Color(1.0f, 0.85f, 0.2f, 0.75f * fade));
    }
    if (!trail.triangles.empty()) overlay->commands.push_back(std::move(trail));

    engine::DrawCommand plate;
    plate.kind = engine::DrawKind::Mesh;
    plate.objectName = "ReplayMark";
    const engine::Rect box{unit * 0.5f, h - unit * 2.6f, std::min(w - unit, unit * 15.0f),
                           unit * 2.1f};
    Box(plate, box, engine::Color(0, 0, 0, 0.55f));
    Disc(plate, {box.x + unit * 0.9f, box.y + box.height * 0.5f}, unit * 0.45f,
         paused_ ? engine::Color(1, 1, 1, 0.9f) : engine::Color(0.95f, 0.2f, 0.2f, 1));
    overlay->commands.push_back(std::move(plate));

    engine::DrawCommand label;
    label.kind = engine::DrawKind::Text;
    label.objectName = "ReplayLabel";
    label.text.text = std::string("REPLAY ") + (paused_ ? "paused" : std::to_string(speed_) + "x") +
                      "  " + std::to_string(frame_) + " / " + std::to_string(frames_);
    label.text.fontSize = unit * 1.1f;
    label.text.style = engine::FontStyle::Bold;
    label.text.alignment = engine::TextAnchor::MiddleLeft;
    label.text.box = {box.x + unit * 1.7f, box.y, box.width - unit * 1.9f, box.height};
    label.text.color = engine::Color(1, 1, 1, 1);
    overlay->commands.push_back(std::move(label));
}

}  // namespace rowfall
