#pragma once
// One entry of an ad sequencer: a kind of ad and the adapter that should serve it.
#include <string>

#include "advertising/ads_adapter.h"
#include "advertising/ads_type.h"
#include "engine/core/handle.h"

namespace TesselEntity {

struct AdsUnit {
    AdsType adsType = AdsType::Banner;
    engine::Handle<AdsAdapter> adsAdapter;  // none: the unit is never ready and shows nothing
    float weight = 1.0f;                    // relative chance in RandomAdsSequencer only
    std::string rewardIdentifier;           // passed to a rewarded video
};

}  // namespace TesselEntity
