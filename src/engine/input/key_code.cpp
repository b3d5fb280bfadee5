#include "engine/input/key_code.h"

#include <array>
#include <string>

namespace engine {

std::string_view KeyName(KeyCode key) {
    const auto code = static_cast<std::int32_t>(key);
    static const std::array<std::string, 26> letters = [] {
        std::array<std::string, 26> a;
        for (int i = 0; i < 26; ++i) a[static_cast<std::size_t>(i)] = std::string(1, static_cast<char>('A' + i));
        return a;
    }();
    static const std::array<std::string, 10> digits = [] {
        std::array<std::string, 10> a;
        for (int i = 0; i < 10; ++i) a[static_cast<std::size_t>(i)] = "Alpha" + std::to_string(i);
        return a;
    }();
    static const std::array<std::string, 12> functions = [] {
        std::array<std::string, 12> a;
        for (int i = 0; i < 12; ++i) a[static_cast<std::size_t>(i)] = "F" + std::to_string(i + 1);
        return a;
    }();
    if (code >= 97 && code < 97 + 26) return letters[static_cast<std::size_t>(code - 97)];
    if (code >= 48 && code < 58) return digits[static_cast<std::size_t>(code - 48)];
    if (code >= 282 && code < 294) return functions[static_cast<std::size_t>(code - 282)];
    switch (key) {
        case KeyCode::Backspace: return "Backspace";
        case KeyCode::Tab: return "Tab";
        case KeyCode::Return: return "Return";
        case KeyCode::Escape: return "Escape";
        case KeyCode::Space: return "Space";
        case KeyCode::Delete: return "Delete";
        case KeyCode::UpArrow: return "UpArrow";
        case KeyCode::DownArrow: return "DownArrow";
        case KeyCode::RightArrow: return "RightArrow";
        case KeyCode::LeftArrow: return "LeftArrow";
        case KeyCode::LeftShift: return "LeftShift";
        case KeyCode::RightShift: return "RightShift";
        case KeyCode::LeftControl: return "LeftControl";
        case KeyCode::RightControl: return "RightControl";
        case KeyCode::LeftAlt: return "LeftAlt";
        case KeyCode::RightAlt: return "RightAlt";
        case KeyCode::Mouse0: return "Mouse0";
        case KeyCode::Mouse1: return "Mouse1";
        case KeyCode::Mouse2: return "Mouse2";
        default: return "None";
    }
}

}  // namespace engine
