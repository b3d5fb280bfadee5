#pragma once
// The system that brings the preference store to the disk: at the end of every frame in which a
// preference changed, after every other system's end of frame, and once more at shutdown.
#include "engine/core/system.h"

namespace engine {

class PreferenceFlush final : public System {
  public:
    void EndFrame(World&) override;
    void Shutdown(World&) override;
};

}  // namespace engine
