#include "interface/countdown_group.h"

void CountdownGroup::Awake() {
    animator = GetComponent<engine::Animator>();
}

void CountdownGroup::Show() {
    // The caller's creation step may run before this one.
    if (!animator) animator = GetComponent<engine::Animator>();
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Show");
}
