// Looks at the game's screenshots the way a person would, for the windowed tests:
//
//   rowfall_screenshot_check play SHOT...      the whole row (ten slots) in view in some shot,
//                                              the HUD's text in every shot, and several palette
//                                              colours among them (black and two or more hues)
//   rowfall_screenshot_check retry SHOT...     the retry panel in some shot
//   rowfall_screenshot_check layout A B        the same layout in two shots of one frame (a
//                                              window's and a headless one, any sizes): both
//                                              show the whole row, and the HUD text alike
//
// Prints what it measured and "check passed", or why not (exit 1).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/png_reader.h"

namespace {

struct Hsv {
    float h, s, v;
};

Hsv ToHsv(const std::uint8_t* p) {
    const float r = p[0] / 255.0f, g = p[1] / 255.0f, b = p[2] / 255.0f;
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    float h = 0;
    if (d > 1e-5f) {
        if (mx == r)
            h = 60 * std::fmod((g - b) / d + 6, 6.0f);
        else if (mx == g)
            h = 60 * ((b - r) / d + 2);
        else
            h = 60 * ((r - g) / d + 4);
    }
    return {h, mx > 0 ? d / mx : 0, mx};
}

// Part of a block: a black block's faces, or a strongly coloured one (the pale, tinted backdrop
// is neither).
bool IsBlock(const std::uint8_t* p) {
    const Hsv c = ToHsv(p);
    return c.v < 0.32f || (c.s > 0.5f && c.v > 0.35f);
}

// The HUD labels sit in the top band of the screen.
constexpr float kHudBottom = 0.075f;
// Below the HUD band, where the shaft is seen.
constexpr float kSceneTop = 0.15f;

struct Measures {
    int width = 0, height = 0;
    bool wholeRow = false;  // a scan line with five or more blocks on the ten-slot pitch
    int bestRowBlocks = 0;
    int hudInkLeft = 0, hudInkRight = 0;
    float inkTop = 1, inkBottom = 0;  // of the HUD text, as fractions of the height
    std::vector<int> hues;            // 30-degree hue buckets with enough strongly coloured pixels
    bool black = false;
    bool retryPanel = false;
};

Measures Measure(const testpng::Image& img) {
    Measures m;
    m.width = img.width;
    m.height = img.height;
    const float pitch = img.width / 10.0f;
    const int top = static_cast<int>(img.height * kSceneTop);
    // The whole row: runs of block pixels a slot apart, whichever slots are holes.
    for (int y = top; y < img.height * 0.97f; y += 2) {
        std::vector<float> centres;
        int start = -1;
        for (int x = 0; x <= img.width; ++x) {
            const bool block = x < img.width && IsBlock(img.At(x, y));
            if (block && start < 0) start = x;
            if (!block && start >= 0) {
                const int len = x - start;
                // Runs cut by the screen's edge have no true centre.
                if (len > pitch * 0.55f && len < pitch * 1.1f && start > 0 && x < img.width)
                    centres.push_back((start + x - 1) / 2.0f);
                start = -1;
            }
        }
        if (centres.size() < 5) continue;
        bool onPitch = true;
        for (std::size_t i = 1; i < centres.size() && onPitch; ++i) {
            const float d = centres[i] - centres[i - 1];
            const float k = std::round(d / pitch);
            onPitch = k >= 1 && std::fabs(d - k * pitch) <= 0.06f * k * pitch + 3;
        }
        if (onPitch) {
            m.wholeRow = true;
            m.bestRowBlocks = std::max(m.bestRowBlocks, static_cast<int>(centres.size()));
        }
    }
    // The HUD's text: dark ink in the top band, on both sides.
    const int hudBottom = static_cast<int>(img.height * kHudBottom);
    for (int y = 0; y < hudBottom; ++y) {
        for (int x = 0; x < img.width; ++x) {
            if (ToHsv(img.At(x, y)).v >= 0.45f) continue;
            (x < img.width / 2 ? m.hudInkLeft : m.hudInkRight)++;
            m.inkTop = std::min(m.inkTop, static_cast<float>(y) / img.height);
            m.inkBottom = std::max(m.inkBottom, static_cast<float>(y) / img.height);
        }
    }
    // Colours.
    std::vector<long> hueCount(12, 0);
    long blackCount = 0;
    for (int y = top; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const Hsv c = ToHsv(img.At(x, y));
            if (c.v < 0.2f) ++blackCount;
            if (c.s > 0.55f && c.v > 0.4f) ++hueCount[static_cast<int>(c.h / 30) % 12];
        }
    }
    const long area = static_cast<long>(img.width) * (img.height - top);
    for (int b = 0; b < 12; ++b) {
        if (hueCount[b] > area / 2000) m.hues.push_back(b);
    }
    m.black = blackCount > area / 100;
    // The retry panel: a large pale window in the middle, over a scene dimmed at the sides.
    int pale = 0, samples = 0;
    double inside = 0, sides = 0;
    int sideSamples = 0;
    for (int y = static_cast<int>(img.height * 0.3f); y < img.height * 0.75f; y += 6) {
        for (int x = static_cast<int>(img.width * 0.15f); x < img.width * 0.85f; x += 6) {
            const Hsv c = ToHsv(img.At(x, y));
            pale += c.v > 0.8f && c.s < 0.35f;
            inside += c.v;
            ++samples;
        }
        for (int x : {img.width / 60, img.width - 1 - img.width / 60}) {
            sides += ToHsv(img.At(x, y)).v;
            ++sideSamples;
        }
    }
    m.retryPanel = samples > 0 && sideSamples > 0 && pale * 2 >= samples &&
                   sides / sideSamples < inside / samples - 0.15;
    return m;
}

void Print(const std::string& path, const Measures& m) {
    std::printf(
        "%s: %dx%d wholeRow=%d (%d blocks) hudInk=%d/%d ink=%.3f..%.3f "
        "hues=%zu black=%d retryPanel=%d\n",
        path.c_str(), m.width, m.height, m.wholeRow, m.bestRowBlocks, m.hudInkLeft, m.hudInkRight,
        m.inkTop, m.inkBottom, m.hues.size(), m.black, m.retryPanel);
}

int Fail(const std::string& why) {
    std::printf("check failed: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s play|retry|layout SHOT...\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    std::vector<Measures> all;
    try {
        for (int i = 2; i < argc; ++i) {
            all.push_back(Measure(testpng::Load(argv[i])));
            Print(argv[i], all.back());
        }
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    if (mode == "play") {
        std::vector<int> hues;
        bool row = false, black = false;
        for (const Measures& m : all) {
            if (m.hudInkLeft < 40 || m.hudInkRight < 40) return Fail("a shot without HUD text");
            row = row || m.wholeRow;
            black = black || m.black;
            for (int h : m.hues) {
                if (std::find(hues.begin(), hues.end(), h) == hues.end()) hues.push_back(h);
            }
        }
        if (!row) return Fail("no shot shows a whole row on the ten-slot pitch");
        if (!black || hues.size() < 2) return Fail("fewer than three palette colours");
    } else if (mode == "retry") {
        if (std::none_of(all.begin(), all.end(), [](const Measures& m) { return m.retryPanel; }))
            return Fail("no shot shows the retry panel");
    } else if (mode == "layout" && all.size() == 2) {
        const Measures& a = all[0];
        const Measures& b = all[1];
        // Both shots are of the same frame number, not of the same moment of play (a window
        // runs on real time): the layout, not the content, must agree. The whole row on the
        // ten-slot pitch fixes the shaft's scale in both (rows stand 5/3 of a slot apart).
        if (!a.wholeRow || !b.wholeRow) return Fail("a shot without the whole row");
        if (std::fabs(a.inkTop - b.inkTop) > 0.02f || std::fabs(a.inkBottom - b.inkBottom) > 0.02f)
            return Fail("the HUD text stands at different heights");
    } else {
        std::fprintf(stderr, "unknown check '%s'\n", mode.c_str());
        return 2;
    }
    std::printf("check passed\n");
    return 0;
}
