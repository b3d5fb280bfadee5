/*
 * Passes the ball's row to the animator each frame, if both still exist.
 */
#include "interface/initial_buttons.h"

void InitialButtons::Awake() {
    animator = GetComponent<engine::Animator>();
}

void InitialButtons::Update() {
    engine::Animator* a = animator.Get();
    Player* p = ball.Get();
    if (a && p) a->SetInteger("CurrentRow", p->CurrentRow());
}
