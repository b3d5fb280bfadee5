#pragma once

namespace TesselEntity {

class IBannerProvider {
  public:
    virtual ~IBannerProvider() = default;
    // A banner could be shown now.
    virtual bool IsBannerReady() const = 0;
    virtual void HideBanner() = 0;
    virtual void ShowBanner() = 0;
};

}  // namespace TesselEntity
