#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/sdl/sdl_impl.h"

namespace engine {

// Waits until a display refresh has passed since the last frame was shown: vsync does this
// where it is honoured (and then nothing is left to wait); where it is not (a virtual
// display, a driver that ignores it) the timer keeps the game from running faster than the
// display. Measured from the last frame, not a running schedule, so a display slightly
// faster than its reported rate never makes the timer skip one of its refreshes. The wait is a
// sleep to the due time (the system wakes a thread within a fraction of a millisecond), never a
// spin: a still screen leaves the processor idle.
void SdlBackend::Impl::Pace() {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 period = static_cast<Uint64>(refreshSeconds * static_cast<double>(freq));
    const Uint64 due = lastPresent + period;
    Uint64 now = SDL_GetPerformanceCounter();
    if (lastPresent != 0 && now < due) {
        const double wait = static_cast<double>(due - now) / static_cast<double>(freq);
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        now = SDL_GetPerformanceCounter();
    }
    lastPresent = now;
}

void SdlBackend::Impl::ReadRefreshRate() {
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 30 &&
        mode.refresh_rate <= 360)
        refreshSeconds = 1.0 / mode.refresh_rate;
    else
        refreshSeconds = 1.0 / 60.0;
}

double SdlBackend::NextFrameDelta() {
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - impl_->lastCounter) /
                static_cast<double>(SDL_GetPerformanceFrequency());
    impl_->lastCounter = now;
    if (impl_->settings.fixedFrameSeconds > 0) return impl_->settings.fixedFrameSeconds;
    return std::clamp(dt, 0.0, impl_->settings.maxFrameSeconds);
}

}  // namespace engine
