/*
 * Draws the index for both RandomIndex templates, keeping the generator type out of their header.
 */
#include "extensions/collections/array_extensions.h"

#include "engine/runtime/system_random.h"

namespace Extensions::ArrayExtensions::Detail {

int NewGeneratorIndex(int length) {
    // Local, so calls share no generator state.
    engine::SystemRandom random;
    return random.Next(length);
}

}  // namespace Extensions::ArrayExtensions::Detail
