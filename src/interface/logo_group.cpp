#include "interface/logo_group.h"

#include "engine/core/world.h"

void LogoGroup::Awake() {
    animator = GetComponent<engine::Animator>();
}

void LogoGroup::Show() {
    // The caller's creation step may run before this one.
    if (!animator) animator = GetComponent<engine::Animator>();
    if (engine::Animator* a = animator.Get()) a->SetBool("Shown", true);
}

void LogoGroup::OnTap() {
    world().time().SetTimeScale(1);
    if (engine::Animator* a = animator.Get()) a->SetBool("Shown", false);
}
