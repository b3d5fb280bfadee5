#pragma once
// Marks a range field (a pair of floats) whose ends the editor keeps between min and max.
#include "extensions/collections/min_max_property_attribute.h"

namespace Extensions {

class FloatRangeBoundsAttribute final : public MinMaxPropertyAttribute {
  public:
    static constexpr AttributeTargets kValidOn = AttributeTargets::Field;
    static constexpr bool kAllowMultiple = false;
    static constexpr bool kInherited = true;

    FloatRangeBoundsAttribute(float min_, float max_) : MinMaxPropertyAttribute(min_, max_) {}
};

}  // namespace Extensions
