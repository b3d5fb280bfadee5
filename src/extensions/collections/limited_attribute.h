#pragma once
// Marks a number field whose value the editor keeps between min and max.
#include "extensions/collections/min_max_property_attribute.h"

namespace Extensions {

class LimitedAttribute final : public MinMaxPropertyAttribute {
  public:
    static constexpr AttributeTargets kValidOn = AttributeTargets::Field;
    static constexpr bool kAllowMultiple = false;
    static constexpr bool kInherited = true;

    LimitedAttribute(float min_, float max_) : MinMaxPropertyAttribute(min_, max_) {}
};

}  // namespace Extensions
