#pragma once
// Marks a method that the editor offers as a button, with an optional caption (none: the
// editor's choice, such as the method's name) and when the button can be pressed.
#include <optional>
#include <string>

#include "extensions/collections/button_mode.h"
#include "extensions/reflection/attribute.h"

namespace Extensions {

class ButtonAttribute final : public PropertyAttribute {
  public:
    static constexpr AttributeTargets kValidOn = AttributeTargets::Method;
    static constexpr bool kAllowMultiple = false;
    static constexpr bool kInherited = true;

    ButtonAttribute() = default;
    explicit ButtonAttribute(std::u16string name_) : name(std::move(name_)) {}
    ButtonAttribute(std::u16string name_, ButtonMode mode_) : name(std::move(name_)), mode(mode_) {}
    explicit ButtonAttribute(ButtonMode mode_) : mode(mode_) {}

    // None when no caption was given.
    const std::optional<std::u16string>& Name() const { return name; }
    ButtonMode Mode() const { return mode; }

  private:
    std::optional<std::u16string> name;
    ButtonMode mode = ButtonMode::AlwaysEnabled;
};

}  // namespace Extensions
