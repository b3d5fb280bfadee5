#pragma once
// Marks a field that the editor shows without letting it be changed (always, or only while the
// game runs).
#include "extensions/reflection/attribute.h"

namespace Extensions {

class ReadOnlyAttribute final : public PropertyAttribute {
  public:
    static constexpr AttributeTargets kValidOn = AttributeTargets::Field;
    static constexpr bool kAllowMultiple = false;
    static constexpr bool kInherited = true;

    ReadOnlyAttribute() = default;
    explicit ReadOnlyAttribute(bool onlyInPlayMode_) : onlyInPlayMode(onlyInPlayMode_) {}
    bool OnlyInPlayMode() const { return onlyInPlayMode; }

  private:
    bool onlyInPlayMode = false;
};

}  // namespace Extensions
