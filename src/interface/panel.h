#pragma once
// The base of every overlay panel. The canvas manager clones a panel from its template and calls
// Show; Hide raises OnHide, takes the panel out and destroys its object 0.6666 s of game time
// later. Hide has no guard: every call raises OnHide and schedules the destruction again.
//
// The panel's animator needs a bool parameter "Shown": true brings the panel in, false takes it
// out within the 0.6666 s before the destruction.
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/event.h"

class Panel : public engine::Component {
  public:
    // Seconds of game time between Hide and the destruction of the panel's object.
    static constexpr float kDestroyDelay = 0.6666f;

    // Settings: played once at the world origin when the panel hides (optional).
    std::shared_ptr<const engine::AudioClip> hideSound;

    // The animator on the panel's own object, fetched at creation.
    engine::Handle<engine::Animator> animator;

    // Raised at the start of every Hide.
    engine::Event<> OnHide;

    // Subclasses that override the creation step call this first.
    void Awake() override;
    // A panel that comes or goes changes the UI's structure (EventSystem::structureVersion), so
    // that those who keep the panels they found look again.
    void OnEnable() override;
    void OnDisable() override;
    // "Shown" true.
    virtual void Show();
    // In order: raise OnHide, "Shown" false, the hide sound, destruction 0.6666 s later.
    virtual void Hide();

  protected:
    void SetShown(bool shown);
    // The panel's object name without the mark of a copy ("RetryPanel"), as game events name it.
    std::string PanelName() const;
};
