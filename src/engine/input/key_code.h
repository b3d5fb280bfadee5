#pragma once
// Keyboard keys, mouse buttons and game-controller buttons, as the input system reports them.
#include <cstdint>
#include <string_view>

namespace engine {

// clang-format off
enum class KeyCode : std::int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    UpArrow = 273, DownArrow, RightArrow, LeftArrow,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift = 304, RightShift = 303, LeftControl = 306, RightControl = 305,
    LeftAlt = 308, RightAlt = 307,
    Mouse0 = 323, Mouse1, Mouse2,
    // The first game controller's buttons, by their place on the pad (A below, B right).
    GamepadA = 350, GamepadB, GamepadBack, GamepadStart,
    GamepadDpadUp, GamepadDpadDown, GamepadDpadLeft, GamepadDpadRight,
};
// clang-format on

// The key's name ("F12", "Escape", "A"), or "None" for an unknown code.
std::string_view KeyName(KeyCode key);

}  // namespace engine
