#include "advertising/sequencers/cyclic_ads_sequencer.h"

namespace TesselEntity {

void CyclicAdsSequencer::ShowNext() {
    const int count = static_cast<int>(adsUnits.size());
    if (count == 0) return;
    // The units may have been changed since the last call.
    if (adsUnitIndex < 0 || adsUnitIndex >= count) adsUnitIndex = 0;
    ShowAdsUnit(adsUnits[static_cast<std::size_t>(adsUnitIndex)]);
    adsUnitIndex = (adsUnitIndex + 1) % count;
}

}  // namespace TesselEntity
