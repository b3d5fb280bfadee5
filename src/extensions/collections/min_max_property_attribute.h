#pragma once
// A settings annotation that holds a lower and an upper bound for the editor.
#include "extensions/reflection/attribute.h"

namespace Extensions {

class MinMaxPropertyAttribute : public PropertyAttribute {
  public:
    MinMaxPropertyAttribute(float min_, float max_) : min(min_), max(max_) {}
    float Min() const { return min; }
    float Max() const { return max; }

  private:
    float min;
    float max;
};

}  // namespace Extensions
