#include "interface/panel.h"

#include "engine/audio/audio_source.h"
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

void Panel::Show() {
    SetShown(true);
}

void Panel::Hide() {
    OnHide.Invoke();
    SetShown(false);
    if (hideSound) engine::AudioSource::PlayClipAtPoint(world(), hideSound, {0, 0, 0}, 1.0f);
    world().Destroy(gameObject(), kDestroyDelay);
}
