#pragma once
// Marks a reference field for which the editor shows a warning while it is missing.
#include <string>

#include "extensions/reflection/attribute.h"

namespace Extensions {

class WarningIfNullAttribute final : public PropertyAttribute {
  public:
    static constexpr AttributeTargets kValidOn = AttributeTargets::Field;
    static constexpr bool kAllowMultiple = false;
    static constexpr bool kInherited = true;

    explicit WarningIfNullAttribute(std::u16string warningMessage_)
        : warningMessage(std::move(warningMessage_)) {}
    const std::u16string& WarningMessage() const { return warningMessage; }

  private:
    std::u16string warningMessage;
};

}  // namespace Extensions
