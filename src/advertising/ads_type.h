/*
 * Gives the ad kinds fixed 32-bit values and registers their names with the engine's enum
 * registry.
 */
#pragma once
// The kinds of ad the framework can ask a network for.
#include <cstdint>

#include "engine/runtime/enum_registry.h"

namespace TesselEntity {

enum class AdsType : std::int32_t {
    Banner = 0,
    Interstitial = 1,
    SkippableVideo = 2,
    RewardedVideo = 3,
};

// An inline variable is initialised once per program however many sources include this header. The
// numbers repeat the enumerators and must be changed together with them.
inline const bool kAdsTypeRegistered =
    engine::EnumRegistry::Register<AdsType>("TesselEntity.AdsType", {{"Banner", 0, "", {}},
                                                                     {"Interstitial", 1, "", {}},
                                                                     {"SkippableVideo", 2, "", {}},
                                                                     {"RewardedVideo", 3, "", {}}});

}  // namespace TesselEntity
