#pragma once
#include "advertising/sequencers/ads_sequencer.h"

namespace TesselEntity {

// Shows its units in turn, ready or not (an adapter decides what an unready show does).
class CyclicAdsSequencer : public engine::ComponentOf<CyclicAdsSequencer, AdsSequencer> {
  public:
    TESSEL_TYPE_NAME(CyclicAdsSequencer, "TesselEntity.CyclicAdsSequencer");

    // With no units nothing happens and the turn stays where it was.
    void ShowNext() override;
    // The unit the next call shows; starts at 0 with every new component, never saved.
    int AdsUnitIndex() const { return adsUnitIndex; }

  private:
    int adsUnitIndex = 0;
};

}  // namespace TesselEntity
