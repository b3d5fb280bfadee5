#include "extensions/collections/i_list_extensions.h"

namespace Extensions::IListExtensions {

engine::SystemRandom& r() {
    // Made on first use, so that nothing that runs before it can find it unseeded.
    static engine::SystemRandom generator;
    return generator;
}

void SetSeed(std::int32_t seed) {
    r() = engine::SystemRandom(seed);
}

}  // namespace Extensions::IListExtensions
