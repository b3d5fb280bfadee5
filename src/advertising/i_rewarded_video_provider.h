#pragma once
#include <string>

#include "engine/event.h"

namespace TesselEntity {

class IRewardedVideoProvider {
  public:
    IRewardedVideoProvider() = default;
    // Listeners belong to the object they were added to: a copy starts without any.
    IRewardedVideoProvider(const IRewardedVideoProvider&) {}
    IRewardedVideoProvider& operator=(const IRewardedVideoProvider&) = delete;
    virtual ~IRewardedVideoProvider() = default;

    // A rewarded video could be shown now.
    virtual bool IsRewardedVideoReady() const = 0;
    // Raised with the identifier given to ShowRewardedVideo when the viewer has earned the
    // reward.
    engine::Event<std::string> OnRewardObtain;
    virtual void ShowRewardedVideo(const std::string& rewardIdentifier) = 0;
};

}  // namespace TesselEntity
