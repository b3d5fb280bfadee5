#include "interface/panel.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_events.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"

void Panel::Awake() {
    animator = GetComponent<engine::Animator>();
}

void Panel::OnEnable() {
    engine::EventSystem::NoteStructureChange(*this);
}

void Panel::OnDisable() {
    engine::EventSystem::NoteStructureChange(*this);
}

void Panel::SetShown(bool shown) {
    if (engine::Animator* a = animator.Get()) a->SetBool("Shown", shown);
}

std::string Panel::PanelName() const {
    std::string name = gameObject().Name();
    constexpr std::string_view kClone = "(Clone)";
    if (name.size() >= kClone.size() && name.ends_with(kClone))
        name.resize(name.size() - kClone.size());
    return name;
}

void Panel::Show() {
    SetShown(true);
    if (engine::GameEvents::Listening(world()))
        engine::GameEvents::Raise(world(), "panelShown", {{"panel", PanelName()}});
}

void Panel::Hide() {
    if (engine::GameEvents::Listening(world()))
        engine::GameEvents::Raise(world(), "panelHidden", {{"panel", PanelName()}});
    OnHide.Invoke();
    SetShown(false);
    if (hideSound) engine::AudioSource::PlayClipAtPoint(world(), hideSound, {0, 0, 0}, 1.0f);
    world().Destroy(gameObject(), kDestroyDelay);
}
