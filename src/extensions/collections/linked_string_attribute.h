#pragma once
// Links a text to any declaration, such as an enumeration member.
#include <string>

#include "extensions/reflection/attribute.h"

namespace Extensions {

class LinkedStringAttribute final : public Attribute {
  public:
    static constexpr AttributeTargets kValidOn = AttributeTargets::All;
    static constexpr bool kAllowMultiple = false;
    static constexpr bool kInherited = false;

    explicit LinkedStringAttribute(std::u16string value_) : value(std::move(value_)) {}
    const std::u16string& Value() const { return value; }

  private:
    std::u16string value;
};

}  // namespace Extensions
