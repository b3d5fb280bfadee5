#pragma once
// Base of every ad network adapter. An adapter sits on the ads manager's scene object and
// implements the provider interfaces of the kinds of ad its network offers.
#include "advertising/i_ads_adapter.h"
#include "engine/core/component.h"
#include "services/type_name.h"

namespace TesselEntity {

class AdsAdapter : public engine::Component, public IAdsAdapter {
  public:
    TESSEL_TYPE_NAME(AdsAdapter, "TesselEntity.AdsAdapter");

    bool IsInitialized() const override = 0;
    void Initialize() override = 0;
};

}  // namespace TesselEntity
