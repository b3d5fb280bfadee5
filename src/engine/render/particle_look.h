#pragma once
// How a particle system's particles are drawn, when not as round soft dots: put this beside the
// particle system. Confetti are small paper rectangles, each turned its own way and tumbling
// (narrowing and widening as they turn over) as they age.
#include "engine/core/component.h"

namespace engine {

class ParticleLook final : public ComponentOf<ParticleLook> {
  public:
    enum class Style { Soft, Confetti };
    Style style = Style::Soft;
    // Confetti: turns over per second of a particle's life.
    float tumble = 1.6f;
};

}  // namespace engine
