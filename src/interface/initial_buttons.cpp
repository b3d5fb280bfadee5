#include "interface/initial_buttons.h"

void InitialButtons::Awake() {
    animator = GetComponent<engine::Animator>();
}

void InitialButtons::Update() {
    engine::Animator* a = animator.Get();
    if (!a || !currentRow) return;
    if (std::optional<int> row = currentRow()) a->SetInteger("CurrentRow", *row);
}
