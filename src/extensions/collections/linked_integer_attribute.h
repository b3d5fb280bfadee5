#pragma once
// Links a 32-bit integer to any declaration, such as an enumeration member.
#include <cstdint>

#include "extensions/reflection/attribute.h"

namespace Extensions {

class LinkedIntegerAttribute final : public Attribute {
  public:
    static constexpr AttributeTargets kValidOn = AttributeTargets::All;
    static constexpr bool kAllowMultiple = false;
    static constexpr bool kInherited = false;

    explicit LinkedIntegerAttribute(std::int32_t value_) : value(value_) {}
    std::int32_t Value() const { return value; }

  private:
    std::int32_t value;
};

}  // namespace Extensions
