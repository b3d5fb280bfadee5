#pragma once

namespace TesselEntity {

class IInterstitialProvider {
  public:
    virtual ~IInterstitialProvider() = default;
    // An interstitial could be shown now.
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
};

}  // namespace TesselEntity
