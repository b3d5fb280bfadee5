#include "interface/panels/retry_panel.h"

#include <algorithm>

#include "engine/core/world.h"

void RetryPanel::Awake() {
    Panel::Awake();
    startTime = static_cast<float>(world().time().timeSinceLevelLoad());
}

float RetryPanel::Elapsed() const {
    return static_cast<float>(world().time().timeSinceLevelLoad()) - startTime;
}

void RetryPanel::Update() {
    if (engine::Image* image = repeatImage.Get()) {
        image->SetFillAmount(std::clamp(1 - Elapsed() / repeatTimeoutSeconds, 0.0f, 1.0f));
    }
    ShowOfferState();
}

void RetryPanel::ShowOfferState() {
    if (engine::Button* button = repeatButton.Get()) button->interactable = IsOfferStanding();
}

bool RetryPanel::IsOfferStanding() const {
    return Elapsed() < repeatTimeoutSeconds;
}

void RetryPanel::DisableRepeatButton() {
    startTime -= 2 * repeatTimeoutSeconds;
    ShowOfferState();
}

void RetryPanel::OnRepeatButtonPressed() {
    if (IsOfferStanding()) OnRepeatPress.Invoke();
}

void RetryPanel::OnRetryButtonPressed() {
    OnRetryPress.Invoke();
}
