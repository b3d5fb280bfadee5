#pragma once
// Marks a number field that the editor keeps positive (zero allowed unless said otherwise).
#include "extensions/reflection/attribute.h"

namespace Extensions {

class PositiveAttribute final : public PropertyAttribute {
  public:
    static constexpr AttributeTargets kValidOn = AttributeTargets::Field;
    static constexpr bool kAllowMultiple = false;
    static constexpr bool kInherited = true;

    PositiveAttribute() = default;
    explicit PositiveAttribute(bool allowZero_) : allowZero(allowZero_) {}
    bool AllowZero() const { return allowZero; }

  private:
    bool allowZero = true;
};

}  // namespace Extensions
