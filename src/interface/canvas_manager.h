#pragma once
// The one component through which the gameplay side reaches the screen: the four HUD labels,
// the full-screen fade, the confetti of a win, and the overlay panels, opened from templates by
// type and closed by type. Main thread only; nothing here logs.
#include <vector>

#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "interface/panel.h"

class CanvasManager : public engine::ComponentOf<CanvasManager> {
  public:
    // The fades' targets: opaque black (FadeOut) and transparent black (FadeIn).
    static const engine::Color blackColor;
    static const engine::Color transparentColor;

    // Settings.
    engine::Handle<engine::Text> pointsText;
    engine::Handle<engine::Text> progressText;
    engine::Handle<engine::Text> levelText;
    engine::Handle<engine::Text> boostText;
    // Parent of every panel made, and the root that CloseAllPanels searches.
    engine::Handle<engine::Transform> panelHolder;
    // One template per panel type, searched in this order.
    std::vector<engine::Handle<Panel>> panelTemplates;
    engine::Handle<engine::Image> fadingBackground;
    std::vector<engine::Handle<engine::ParticleSystem>> confettiParticleSystems;

    // Each setter only replaces its label's text.
    // "{0:00000000}": at least eight digits.
    void SetPoints(int points);
    // The ratio clamped to 0..1, times 100, as "{0:0}" (a whole number, no per-cent sign).
    void SetProgress(float progressRatio);
    // "Level: {0}", the number as given (the caller passes the 1-based level).
    void SetLevel(int level);
    // Plain decimal.
    void SetBoost(int boost);

    // Stop every routine of this component, then fade the background to transparent (FadeIn) or
    // to opaque black (FadeOut) from its current colour over 0.5 s of game time.
    void FadeIn();
    void FadeOut();

    // Plays every confetti system, in order.
    void ShootConfetti();

    // Clones the first template whose panel is a T (or derived) under panelHolder, keeping the
    // template's local layout, and shows it. Every call makes a new panel. Without a matching
    // template: nullptr, nothing made. The pointer is for use at once (adding listeners); hold a
    // Handle<T> beyond that.
    template <typename T>
    T* ShowPanel();

    // Hides every panel of type T on panelHolder and its active descendants, in hierarchy order,
    // including panels already hidden but not yet destroyed.
    template <typename T>
    void CloseAllPanels();

  private:
    engine::Routine FadingSequence(engine::Color targetColor);
    // The HUD is fed every frame: a label is formatted again only when its value (or the label)
    // changes, so that a frame of play makes no new string.
    struct Shown {
        std::int64_t label = 0;  // the label's instance id
        double value = 0;
        bool Same(const engine::Handle<engine::Text>& text, double v) const {
            const engine::Text* t = text.Get();
            return t && t->InstanceId() == label && value == v;
        }
        void Set(const engine::Handle<engine::Text>& text, double v) {
            const engine::Text* t = text.Get();
            label = t ? t->InstanceId() : 0;
            value = v;
        }
    };
    Shown shownPoints_, shownProgress_;
};

template <typename T>
T* CanvasManager::ShowPanel() {
    for (const engine::Handle<Panel>& entry : panelTemplates) {
        const T* source = dynamic_cast<const T*>(entry.Get());
        if (!source) continue;
        T& panel = world().Instantiate(*source, panelHolder.Get());
        panel.Show();
        return &panel;
    }
    return nullptr;
}

template <typename T>
void CanvasManager::CloseAllPanels() {
    engine::Transform* holder = panelHolder.Get();
    if (!holder) return;
    // Handles, so that a panel destroyed by an earlier one's OnHide is skipped, not touched.
    std::vector<engine::Handle<T>> found;
    for (T* panel : holder->gameObject().template GetComponentsInChildren<T>()) {
        found.emplace_back(panel);
    }
    for (const engine::Handle<T>& panel : found) {
        if (T* p = panel.Get()) p->Hide();
    }
}
