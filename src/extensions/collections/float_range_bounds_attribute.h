#pragma once
// Marks a range field (a pair of floats) whose ends the editor keeps between min and max.
#include "extensions/reflection/attribute.h"

namespace Extensions {

class FloatRangeBoundsAttribute final : public PropertyAttribute {
  public:
    static constexpr AttributeTargets kValidOn = AttributeTargets::Field;
    static constexpr bool kAllowMultiple = false;
    static constexpr bool kInherited = true;

    FloatRangeBoundsAttribute(float min_, float max_) : min(min_), max(max_) {}
    float Min() const { return min; }
    float Max() const { return max; }

  private:
    float min;
    float max;
};

}  // namespace Extensions
