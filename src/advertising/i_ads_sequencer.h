#pragma once

namespace TesselEntity {

class IAdsSequencer {
  public:
    virtual ~IAdsSequencer() = default;
    // Shows the ad that the sequencer's rule picks next.
    virtual void ShowNext() = 0;
};

}  // namespace TesselEntity
