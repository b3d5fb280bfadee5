#pragma once
// A button: a press calls the operations bound to onClick.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button final : public ComponentOf<Button, Selectable> {
  public:
    UIEvent<> onClick;

    // Invokes onClick if the button takes presses now; returns whether it did.
    bool Click() override;
};

}  // namespace engine
