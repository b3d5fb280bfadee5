#include <emscripten.h>

#include <string>

#include "engine/platform/device.h"
#include "engine/platform/device_state.h"
#include "engine/platform/log.h"
#include "engine/platform/url_check.h"

// A new tab without a way back to the game's page (noopener: the browser then tells nothing of
// the tab, not even whether a blocker stopped it). Under node there is no window to open.
// clang-format off
EM_JS(int, rowfall_open_window, (const char* url), {
    if (typeof window === 'undefined' || !window.open) return 0;
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
    return 1;
});
// clang-format on

namespace engine {

// The browser opens the URL; no process is ever started here.
bool Device::OpenURL(std::string_view url) {
    if (!url_detail::AcceptUrl(url)) return false;
    auto& state = device_detail::State();
    {
        std::lock_guard lock(state.mutex);
        if (state.headless) {
            state.openedUrls.emplace_back(url);
            return true;
        }
    }
    if (!rowfall_open_window(std::string(url).c_str())) {
        Log::Warning("Device.OpenURL: this page cannot open a window.");
        return false;
    }
    return true;
}

std::vector<std::string> Device::OpenedUrls() {
    auto& state = device_detail::State();
    std::lock_guard lock(state.mutex);
    return state.openedUrls;
}

// Nothing runs beside the page.
void Device::WaitForUrlOpeners() {}

}  // namespace engine
