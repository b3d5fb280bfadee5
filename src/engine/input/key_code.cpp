#include "engine/input/key_code.h"

namespace engine {

std::string_view KeyName(KeyCode key) {
    static constexpr std::string_view letters[26] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                     "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                                     "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static constexpr std::string_view digits[10] = {"Alpha0", "Alpha1", "Alpha2", "Alpha3",
                                                    "Alpha4", "Alpha5", "Alpha6", "Alpha7",
                                                    "Alpha8", "Alpha9"};
    static constexpr std::string_view functions[12] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                       "F7", "F8", "F9", "F10", "F11", "F12"};
    const auto code = static_cast<std::int32_t>(key);
    if (code >= 97 && code < 97 + 26) return letters[code - 97];
    if (code >= 48 && code < 58) return digits[code - 48];
    if (code >= 282 && code < 294) return functions[code - 282];
    switch (key) {
        case KeyCode::Backspace:
            return "Backspace";
        case KeyCode::Tab:
            return "Tab";
        case KeyCode::Return:
            return "Return";
        case KeyCode::Escape:
            return "Escape";
        case KeyCode::Space:
            return "Space";
        case KeyCode::Delete:
            return "Delete";
        case KeyCode::UpArrow:
            return "UpArrow";
        case KeyCode::DownArrow:
            return "DownArrow";
        case KeyCode::RightArrow:
            return "RightArrow";
        case KeyCode::LeftArrow:
            return "LeftArrow";
        case KeyCode::LeftShift:
            return "LeftShift";
        case KeyCode::RightShift:
            return "RightShift";
        case KeyCode::LeftControl:
            return "LeftControl";
        case KeyCode::RightControl:
            return "RightControl";
        case KeyCode::LeftAlt:
            return "LeftAlt";
        case KeyCode::RightAlt:
            return "RightAlt";
        case KeyCode::Mouse0:
            return "Mouse0";
        case KeyCode::Mouse1:
            return "Mouse1";
        case KeyCode::Mouse2:
            return "Mouse2";
        case KeyCode::GamepadA:
            return "GamepadA";
        case KeyCode::GamepadB:
            return "GamepadB";
        case KeyCode::GamepadBack:
            return "GamepadBack";
        case KeyCode::GamepadStart:
            return "GamepadStart";
        case KeyCode::GamepadDpadUp:
            return "GamepadDpadUp";
        case KeyCode::GamepadDpadDown:
            return "GamepadDpadDown";
        case KeyCode::GamepadDpadLeft:
            return "GamepadDpadLeft";
        case KeyCode::GamepadDpadRight:
            return "GamepadDpadRight";
        default:
            return "None";
    }
}

}  // namespace engine
