#pragma once
#include "advertising/sequencers/ads_sequencer.h"

namespace TesselEntity {

// Shows a ready unit drawn at random by weight, on the engine's shared generator.
class RandomAdsSequencer : public engine::ComponentOf<RandomAdsSequencer, AdsSequencer> {
  public:
    TESSEL_TYPE_NAME(RandomAdsSequencer, "TesselEntity.RandomAdsSequencer");

    // At most 2 x (number of units) draws; the first drawn unit that is ready is shown. Nothing
    // when every draw fails.
    void ShowNext() override;

    // One draw over all units, ready or not: the first unit whose running sum of weights is
    // strictly greater than (sum of all weights) x r, r uniform in [0, 1] with both ends
    // possible. None when no unit qualifies (r = 1, or no positive weight). A unit of weight 0
    // is never drawn. The result points into adsUnits.
    const AdsUnit* GetRandomAdsUnit() const;
};

}  // namespace TesselEntity
