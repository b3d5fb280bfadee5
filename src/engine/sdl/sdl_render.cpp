#include <algorithm>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/screen_capture.h"
#include "engine/render/glyph_rasterizer.h"
#include "engine/sdl/sdl_impl.h"

namespace engine {

using sdl_detail::ToSdl;

namespace {

// A still screen (the logo waiting, a pause, a panel at rest) is shown again this often at
// most: enough for a window manager that lost the picture without saying so.
constexpr double kStillRefreshSeconds = 1.0;

}  // namespace

SDL_Color sdl_detail::ToSdl(Color c) {
    Color32 b = ToColor32(c);
    return {b.r, b.g, b.b, b.a};
}

void SdlBackend::Impl::FlushGeometry() {
    if (vertices.empty()) return;
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       nullptr, 0);
    vertices.clear();
}

// The list in as few calls as its texts allow: the triangles between two texts go in one.
void SdlBackend::Impl::DrawFrame() {
    SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer);
    vertices.clear();
    for (const auto& cmd : list.commands) {
        if (cmd.kind == DrawKind::Text) {
            FlushGeometry();
            DrawText(cmd.text);
            continue;
        }
        // An opaque backdrop replaces what is below: drawn without blending, a software
        // renderer writes its pixels without reading them first.
        if (cmd.kind == DrawKind::Clear &&
            std::all_of(cmd.triangles.begin(), cmd.triangles.end(),
                        [](const DrawVertex& v) { return v.color.a >= 1; })) {
            FlushGeometry();
            for (const auto& v : cmd.triangles)
                vertices.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {0, 0}});
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            FlushGeometry();
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            continue;
        }
        for (const auto& v : cmd.triangles)
            vertices.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {0, 0}});
    }
    FlushGeometry();
    lastDrawn = frame;
}

// A frame that looks like the last one shown is not drawn again: a still screen costs the
// building of its list and nothing of the presenter.
void SdlBackend::Render(World& world) {
    Impl& m = *impl_;
    ++m.frame;
    BuildDrawList(world, m.pixelWidth, m.pixelHeight, m.list);
    const auto* capture = world.FindSystem<ScreenCapture>();
    const bool capturing = capture && capture->HasRequests();
    const Uint64 now = SDL_GetPerformanceCounter();
    const bool stale = static_cast<double>(now - m.lastShownAt) >
                       kStillRefreshSeconds * static_cast<double>(SDL_GetPerformanceFrequency());
    if (m.redraw || capturing || stale || !SameDrawing(m.list, m.shown)) {
        const bool software = m.presenter == Presenter::Software;
        // The software presenter draws again only what changed, unless the window asked for
        // all of it (uncovered, resized) or the still picture is shown again.
        PixelRect damage{0, 0, m.pixelWidth, m.pixelHeight};
        if (software && !m.redraw && !stale) damage = m.Damage();
        const bool drawn = software ? m.DrawSoftware(damage) : (m.DrawFrame(), true);
        m.Capture(world);
        if (drawn) {
            if (software)
                m.ShowSoftware(damage);
            else
                SDL_RenderPresent(m.renderer);
            std::swap(m.list, m.shown);
            m.redraw = false;
            m.lastShownAt = now;
            ++m.framesShown;
        }
    }
    // Text not drawn for a while goes; that of the picture on the screen stays, however long it
    // stays still (a still picture is drawn again every second, which keeps its glyphs).
    if (m.presenter == Presenter::Software) {
        if (m.drawnSinceTrim >= 60) {
            TrimGlyphCache();
            m.drawnSinceTrim = 0;
        }
    } else if (m.frame - m.lastTrim >= 60) {
        m.texts.Trim(m.frame, m.lastDrawn);
        m.lastTrim = m.frame;
    }
    if (m.settings.pace) m.Pace();
}

std::size_t SdlBackend::framesShown() const {
    return impl_->framesShown;
}

}  // namespace engine
