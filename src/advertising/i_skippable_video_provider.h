#pragma once

namespace TesselEntity {

class ISkippableVideoProvider {
  public:
    virtual ~ISkippableVideoProvider() = default;
    // A skippable video could be shown now.
    virtual bool IsSkippableVideoReady() const = 0;
    virtual void ShowSkippableVideo() = 0;
};

}  // namespace TesselEntity
