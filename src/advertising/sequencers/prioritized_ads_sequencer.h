#pragma once
#include "advertising/sequencers/ads_sequencer.h"

namespace TesselEntity {

// Shows the first ready unit in list order; nothing when none is ready.
class PrioritizedAdsSequencer : public engine::ComponentOf<PrioritizedAdsSequencer, AdsSequencer> {
  public:
    TESSEL_TYPE_NAME(PrioritizedAdsSequencer, "TesselEntity.PrioritizedAdsSequencer");

    void ShowNext() override;
};

}  // namespace TesselEntity
