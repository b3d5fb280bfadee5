#include "platform/web/browser.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/platform/log.h"

// clang-format off
EM_JS(int, rowfall_in_browser, (), {
    return typeof window !== 'undefined' && typeof document !== 'undefined';
});

EM_JS(void, rowfall_page_first_frame, (), {
    if (typeof RowfallPage !== 'undefined') RowfallPage.firstFrame();
});

// The picture as a file the browser saves (its downloads folder on a phone).
EM_JS(void, rowfall_offer_download, (const char* path, const char* name), {
    const data = FS.readFile(UTF8ToString(path));
    const url = URL.createObjectURL(new Blob([data], { type: 'image/png' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
    if (typeof RowfallPage !== 'undefined') RowfallPage.downloads.push(UTF8ToString(name));
});
// clang-format on

// Declared in library.js; calling it keeps SDL2's audio helpers in the program.
extern "C" void rowfall_keep_sdl_helpers();

namespace engine::web {
namespace {

// Time spent in the game's frame (update and drawing), for the page's frame budget.
struct FrameTimes {
    std::vector<double> recent;  // the last kKept frames, in milliseconds
    std::size_t next = 0;
    long long frames = 0;
    static constexpr std::size_t kKept = 600;

    void Add(double ms) {
        if (recent.size() < kKept) {
            recent.push_back(ms);
        } else {
            recent[next] = ms;
            next = (next + 1) % kKept;
        }
        ++frames;
    }
    double Percentile(double p) const {
        if (recent.empty()) return 0;
        std::vector<double> sorted = recent;
        std::sort(sorted.begin(), sorted.end());
        const auto i = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
        return sorted[std::min(i, sorted.size() - 1)];
    }
};

struct Running {
    FrameLoop loop;
    FrameTimes times;
    bool over = false;
    bool firstShown = false;
};

Running* running = nullptr;
bool pageHidden = false;

void OfferPictures() {
    std::error_code ec;
    std::filesystem::directory_iterator it(kPicturesFolder, ec);
    if (ec) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : it) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".png")
            files.push_back(entry.path());
    }
    for (const auto& file : files) {
        rowfall_offer_download(file.c_str(), file.filename().c_str());
        std::filesystem::remove(file, ec);
    }
}

void Frame(void*) {
    Running& r = *running;
    if (r.over) return;
    const double start = emscripten_get_now();
    bool more = false;
    try {
        more = r.loop.frame();
    } catch (const std::exception& e) {
        Log::Error(std::string("the game stopped: ") + e.what());
        more = false;
    }
    r.times.Add(emscripten_get_now() - start);
    if (!r.firstShown) {
        r.firstShown = true;
        rowfall_page_first_frame();
    }
    OfferPictures();
    if (!more) {
        r.over = true;
        emscripten_cancel_main_loop();
        if (r.loop.finished) r.loop.finished();
    }
}

}  // namespace

bool InBrowser() {
    return rowfall_in_browser() != 0;
}

void CanvasSize(int& width, int& height) {
    width = height = 0;
    if (!InBrowser()) return;
    double w = 0, h = 0;
    if (emscripten_get_element_css_size("#canvas", &w, &h) == EMSCRIPTEN_RESULT_SUCCESS) {
        width = static_cast<int>(w + 0.5);
        height = static_cast<int>(h + 0.5);
    }
}

bool TakePageHidden() {
    const bool hidden = pageHidden;
    pageHidden = false;
    return hidden;
}

void RunInBrowser(FrameLoop loop) {
    std::error_code ec;
    std::filesystem::create_directories(kPicturesFolder, ec);
    rowfall_keep_sdl_helpers();
    running = new Running{std::move(loop), {}, false, false};
    // 0: the browser's own rate (requestAnimationFrame); true: never return here.
    emscripten_set_main_loop_arg(Frame, nullptr, 0, true);
    __builtin_unreachable();
}

}  // namespace engine::web

// The page tells that its tab was hidden (visibilitychange).
extern "C" EMSCRIPTEN_KEEPALIVE void rowfall_web_page_hidden() {
    engine::web::pageHidden = true;
}

// The page's window on the game, as one JSON object: its own figures and the frame times.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rowfall_web_status() {
    // Never destroyed: once the run is over the runtime exits, and the page may still ask.
    static std::string& text = *new std::string;
    using engine::web::running;
    if (!running) return "{}";
    const auto& t = running->times;
    char times[256];
    std::snprintf(times, sizeof times,
                  "\"frames\":%lld,\"frameMsMedian\":%.3f,\"frameMs95\":%.3f,\"frameMsMax\":%.3f,"
                  "\"over\":%s",
                  t.frames, t.Percentile(0.5), t.Percentile(0.95), t.Percentile(1.0),
                  running->over ? "true" : "false");
    std::string game = running->loop.status ? running->loop.status() : std::string();
    text = "{" + std::string(times) + (game.empty() ? "" : "," + game) + "}";
    return text.c_str();
}
