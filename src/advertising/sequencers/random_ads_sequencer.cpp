/*
 * Draws units by weight until one is ready or the tries run out; draws are independent, so a ready
 * unit can be missed.
 */
#include "advertising/sequencers/random_ads_sequencer.h"

#include "engine/runtime/shared_random.h"

namespace TesselEntity {

void RandomAdsSequencer::ShowNext() {
    const std::size_t attempts = 2 * adsUnits.size();
    for (std::size_t i = 0; i < attempts; ++i) {
        const AdsUnit* unit = GetRandomAdsUnit();
        if (unit && IsAdsUnitReady(*unit)) {
            ShowAdsUnit(*unit);
            return;
        }
    }
}

const AdsUnit* RandomAdsSequencer::GetRandomAdsUnit() const {
    float total = 0;
    for (const AdsUnit& unit : adsUnits) total += unit.weight;
    // With weights 1 and 3, r = 0.2 gives target 0.8 and the first unit; r = 0.5 gives 2 and the
    // second.
    const float target = total * engine::Random::Value();
    float sum = 0;
    for (const AdsUnit& unit : adsUnits) {
        sum += unit.weight;
        if (sum > target) return &unit;
    }
    return nullptr;
}

}  // namespace TesselEntity
