#pragma once
// The initializer hook of the service unit: a concrete initializer is a component on the unit's
// own scene object, called once at the unit's creation.
#include "engine/core/component.h"
#include "services/type_name.h"

namespace TesselEntity {

class ITesselUnitInitializer {
  public:
    virtual ~ITesselUnitInitializer() = default;
    virtual void Initialize() = 0;
};

class Initializer : public engine::Component, public ITesselUnitInitializer {
  public:
    TESSEL_TYPE_NAME(Initializer, "TesselEntity.Initializer");
    void Initialize() override = 0;
};

}  // namespace TesselEntity
