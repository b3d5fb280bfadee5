#pragma once
// When a method button shown by the editor can be pressed.
#include "engine/runtime/enum_registry.h"

namespace Extensions {

enum class ButtonMode : int {
    AlwaysEnabled = 0,
    EnabledInPlayMode = 1,
    DisabledInPlayMode = 2,
};

inline const bool kButtonModeRegistered = engine::EnumRegistry::Register<ButtonMode>(
    "Extensions.ButtonMode", {{"AlwaysEnabled", 0, "", {}},
                              {"EnabledInPlayMode", 1, "", {}},
                              {"DisabledInPlayMode", 2, "", {}}});

}  // namespace Extensions
