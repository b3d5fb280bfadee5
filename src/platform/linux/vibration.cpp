#include "engine/platform/device.h"
#include "engine/platform/device_state.h"

namespace engine {

void Device::Vibrate() {
    auto& state = device_detail::State();
    std::lock_guard lock(state.mutex);
    ++state.vibrations;
}

int Device::VibrationCount() {
    auto& state = device_detail::State();
    std::lock_guard lock(state.mutex);
    return state.vibrations;
}

}  // namespace engine
