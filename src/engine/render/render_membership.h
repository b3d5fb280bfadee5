#pragma once
// Where a renderer, particle system or camera stands in its world's render system: the number of
// its adding while it is added, none while it is not. The render system reads and writes it (a
// constant-time "added already?" and "still this adding?", with no table by instance id); a copy
// (a clone) starts outside the system, whatever the original's standing.
#include <cstdint>

namespace engine {

class RenderMembership {
  public:
    RenderMembership() = default;
    RenderMembership(const RenderMembership&) {}
    RenderMembership& operator=(const RenderMembership&) { return *this; }

  private:
    friend class RenderSystem;
    std::uint64_t serial_ = 0;  // 0: not added
};

}  // namespace engine
