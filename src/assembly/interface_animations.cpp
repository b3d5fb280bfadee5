#include "assembly/interface_animations.h"

#include "engine/math/vector.h"

namespace assembly {
namespace {

using engine::AnimatorController;
using engine::ConditionMode;
using engine::Interpolation;
using engine::Vector2;
using engine::Vector3;

// How far below its place a panel's window starts and ends, in canvas units.
constexpr float kSlide = 260;

// A bool-driven fade: "Hidden", "In" and "Out" over the object's canvas group; with slide, the
// child "Window" also rises into place (an offset added to its place in the layout).
std::shared_ptr<AnimatorController> FadeController(const char* name, float in, float out,
                                                   bool slide) {
    auto c = std::make_shared<AnimatorController>(name);
    c->AddBool("Shown");
    auto& hidden = c->AddState("Hidden", 0)
                       .Track("", "CanvasGroup.alpha", {{0, 0.0f}})
                       .Track("", "CanvasGroup.blocksRaycasts", {{0, 0.0f}}, Interpolation::Step);
    auto& shown = c->AddState("In", in)
                      .Track("", "CanvasGroup.alpha", {{0, 0.0f}, {1, 1.0f}}, Interpolation::Smooth)
                      .Track("", "CanvasGroup.blocksRaycasts", {{0, 1.0f}}, Interpolation::Step);
    auto& gone = c->AddState("Out", out)
                     .Track("", "CanvasGroup.alpha", {{0, 1.0f}, {1, 0.0f}}, Interpolation::Smooth)
                     .Track("", "CanvasGroup.blocksRaycasts", {{0, 0.0f}}, Interpolation::Step);
    if (slide) {
        const char* track = "RectTransform.anchoredPosition";
        hidden.Track("Window", track, {{0, Vector2{0, -kSlide}}}, Interpolation::Linear, true);
        shown.Track("Window", track, {{0, Vector2{0, -kSlide}}, {1, Vector2{0, 0}}},
                    Interpolation::Smooth, true);
        gone.Track("Window", track, {{0, Vector2{0, 0}}, {1, Vector2{0, -kSlide}}},
                   Interpolation::Smooth, true);
    }
    c->AddTransition("Hidden", "In").When("Shown", ConditionMode::If);
    c->AddTransition("In", "Out").When("Shown", ConditionMode::IfNot);
    c->AddTransition("Out", "In").When("Shown", ConditionMode::If);
    return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> PanelController() {
    static const std::shared_ptr<const AnimatorController> controller =
        FadeController("Panel", kPanelTransition, kPanelTransition, true);
    return controller;
}

std::shared_ptr<const AnimatorController> LogoController() {
    static const std::shared_ptr<const AnimatorController> controller =
        // Out quickly: the countdown starts under it, and a slow fade ghosts over the first digit.
        FadeController("Logo", 0.4f, 0.18f, false);
    return controller;
}

std::shared_ptr<const AnimatorController> CountdownController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>("Countdown");
        c->AddTrigger("Show");
        auto& idle = c->AddState("Idle", 0);
        auto& count = c->AddState("Count", 2.4f);
        const char* digits[3] = {"Three", "Two", "One"};
        for (int i = 0; i < 3; ++i) {
            float a = i / 3.0f, b = (i + 1) / 3.0f, d = b - a;
            idle.Track(digits[i], "Graphic.alpha", {{0, 0.0f}});
            count.Track(digits[i], "Graphic.alpha",
                        {{a, 0.0f}, {a + 0.1f * d, 1.0f}, {a + 0.75f * d, 1.0f}, {b, 0.0f}});
            count.Track(digits[i], "Transform.localScale",
                        {{a, Vector3{1.6f, 1.6f, 1}}, {a + 0.25f * d, Vector3{1, 1, 1}}},
                        Interpolation::Smooth);
        }
        auto& restart = c->AddTransition(AnimatorController::kAnyState, "Count").OnTrigger("Show");
        restart.canTransitionToSelf = true;
        c->AddTransition("Count", "Idle").AfterExitTime(1);
        return c;
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> StartButtonsController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        constexpr float kAway = -420;  // below the bottom edge
        auto c = std::make_shared<AnimatorController>("StartButtons");
        c->AddInt("CurrentRow");
        const char* track = "RectTransform.anchoredPosition";
        c->AddState("Shown", 0).Track("", track, {{0, Vector2{0, 0}}}, Interpolation::Linear, true);
        c->AddState("Leaving", 0.35f)
            .Track("", track, {{0, Vector2{0, 0}}, {1, Vector2{0, kAway}}}, Interpolation::Smooth,
                   true);
        c->AddState("Gone", 0).Track("", track, {{0, Vector2{0, kAway}}}, Interpolation::Linear,
                                     true);
        c->AddState("Returning", 0.35f)
            .Track("", track, {{0, Vector2{0, kAway}}, {1, Vector2{0, 0}}}, Interpolation::Smooth,
                   true);
        c->AddTransition("Shown", "Leaving").When("CurrentRow", ConditionMode::Greater, 0);
        c->AddTransition("Leaving", "Gone").AfterExitTime(1);
        c->AddTransition("Gone", "Returning").When("CurrentRow", ConditionMode::Less, 1);
        c->AddTransition("Returning", "Shown").AfterExitTime(1);
        return c;
    }();
    return controller;
}

}  // namespace assembly
