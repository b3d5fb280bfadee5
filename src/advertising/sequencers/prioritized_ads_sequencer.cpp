/*
 * Scans the units from the front on each call, so list order is the priority.
 */
#include "advertising/sequencers/prioritized_ads_sequencer.h"

namespace TesselEntity {

void PrioritizedAdsSequencer::ShowNext() {
    for (const AdsUnit& unit : adsUnits) {
        if (IsAdsUnitReady(unit)) {
            ShowAdsUnit(unit);
            return;
        }
    }
}

}  // namespace TesselEntity
