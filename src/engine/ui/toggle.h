#pragma once
// A toggle: an on/off switch. A press flips it; a change of value calls onValueChanged with
// the new value. Its graphic (the check mark) is shown only while it is on.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Toggle final : public ComponentOf<Toggle, Selectable> {
  public:
    UIEvent<bool> onValueChanged;
    Handle<Graphic> graphic;

    bool isOn() const { return isOn_; }
    // Sets the value; listeners hear of it only when it changes.
    void SetIsOn(bool value);
    // Sets the value without telling any listener.
    void SetIsOnWithoutNotify(bool value);

    // Flips the value if the toggle takes presses now; returns whether it did.
    bool Click() override;

    void Awake() override;

  private:
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace engine
