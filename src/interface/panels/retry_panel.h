#pragma once
// The choice after a death: continue from the row where the ball died (by watching a rewarded
// video; "repeat") while the offer runs down, or restart the level ("retry"). The offer needs no
// timer: the fill and the acceptance both derive from the game time since startTime. The panel
// never hides itself; its listener closes it or reloads the scene.
//
// The continue button shows the offer's state: it takes presses (interactable) exactly while the
// offer stands, and once the offer has run out or been refused it is drawn as disabled and
// presses on it go nowhere.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "interface/panel.h"

class RetryPanel : public engine::ComponentOf<RetryPanel, Panel> {
  public:
    // Settings.
    float repeatTimeoutSeconds = 3.0f;            // game seconds the continue offer stands
    engine::Handle<engine::Image> repeatImage;    // the offer's countdown ring
    engine::Handle<engine::Button> repeatButton;  // the continue button (optional)

    // Game time since the scene was loaded when the countdown started.
    float startTime = 0;

    engine::Event<> OnRepeatPress;
    engine::Event<> OnRetryPress;

    // Ends the offer at once: the fill shows empty and continue presses are refused.
    void DisableRepeatButton();
    // The continue button: raises OnRepeatPress while the offer stands, else nothing.
    void OnRepeatButtonPressed();
    // The restart button: raises OnRetryPress, always.
    void OnRetryButtonPressed();
    // The continue offer stands: a press now would be taken.
    bool IsOfferStanding() const;

    void Awake() override;
    void Update() override;

  private:
    float Elapsed() const;
    void ShowOfferState();
};
