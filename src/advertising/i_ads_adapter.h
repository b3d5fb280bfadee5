#pragma once

namespace TesselEntity {

// An ad network back end as the ads manager brings it up.
class IAdsAdapter {
  public:
    virtual ~IAdsAdapter() = default;
    // Initialize() has run (it says nothing about any ad being ready).
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
};

}  // namespace TesselEntity
