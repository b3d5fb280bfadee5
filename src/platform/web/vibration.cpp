#include <emscripten.h>

#include "engine/platform/device.h"
#include "engine/platform/device_state.h"

// A short buzz where the browser has a motor to drive (phones); ignored elsewhere.
// clang-format off
EM_JS(void, rowfall_vibrate, (int milliseconds), {
    if (typeof navigator !== 'undefined' && navigator.vibrate) navigator.vibrate(milliseconds);
});
// clang-format on

namespace engine {

void Device::Vibrate() {
    auto& state = device_detail::State();
    bool headless;
    {
        std::lock_guard lock(state.mutex);
        ++state.vibrations;
        headless = state.headless;
    }
    if (!headless) rowfall_vibrate(200);
}

int Device::VibrationCount() {
    auto& state = device_detail::State();
    std::lock_guard lock(state.mutex);
    return state.vibrations;
}

}  // namespace engine
