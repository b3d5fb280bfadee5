#include <vector>

#include "engine/sdl/sdl_impl.h"

namespace engine {

using sdl_detail::ToSdl;

SDL_Color sdl_detail::ToSdl(Color c) {
    Color32 b = ToColor32(c);
    return {b.r, b.g, b.b, b.a};
}

void SdlBackend::Impl::DrawFrame(World& world) {
    DrawList list = BuildDrawList(world, pixelWidth, pixelHeight);
    SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer);
    std::vector<SDL_Vertex> vertices;
    for (const auto& cmd : list.commands) {
        if (cmd.kind == DrawKind::Text) {
            DrawText(cmd.text);
            continue;
        }
        if (cmd.triangles.empty()) continue;
        vertices.clear();
        vertices.reserve(cmd.triangles.size());
        for (const auto& v : cmd.triangles) {
            vertices.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {0, 0}});
        }
        SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           nullptr, 0);
    }
    ++frame;
    if (frame % 60 == 0) texts.Trim(frame);
}

void SdlBackend::Render(World& world) {
    impl_->DrawFrame(world);
    impl_->Capture(world);
    SDL_RenderPresent(impl_->renderer);
    if (impl_->settings.pace) impl_->Pace();
}

}  // namespace engine
