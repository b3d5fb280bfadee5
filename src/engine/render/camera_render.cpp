// Camera::Render: one camera's view rasterised into its render target.
#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_texture.h"
#include "engine/render/software_rasterizer.h"

namespace engine {

void Camera::Render() {
    RenderTexture* target = targetTexture.get();
    if (!target) return;
    PixelBuffer& pixels = target->pixels();
    DrawList list;
    list.width = target->width();
    list.height = target->height();
    // With the other clear flags the pixels already in the target stay, and the view is drawn over
    // them.
    if (clearFlags == CameraClearFlags::SolidColor) {
        // Only the camera's part of the target, rows counted from the top.
        const float w = static_cast<float>(list.width), h = static_cast<float>(list.height);
        const int x0 = std::clamp(static_cast<int>(std::lround(rect.x * w)), 0, list.width);
        const int x1 =
            std::clamp(static_cast<int>(std::lround((rect.x + rect.width) * w)), 0, list.width);
        // The rect's y runs up from the bottom while rows run down, so its top edge gives the
        // first row: a rect of y 0 and height 0.25 on 100 rows fills rows 75 to 99. Clamping keeps
        // a rect that reaches past the target inside it.
        const int y0 = std::clamp(static_cast<int>(std::lround(h * (1 - rect.y - rect.height))), 0,
                                  list.height);
        const int y1 = std::clamp(static_cast<int>(std::lround(h * (1 - rect.y))), 0, list.height);
        const Color32 bg = ToColor32(backgroundColor);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) pixels.Set(x, y, bg);
        }
    }
    // The commands arrive sorted far to near, so filling them in list order lets nearer objects
    // cover farther ones without a depth buffer.
    AppendCameraView(world(), *this, list);
    for (const DrawCommand& cmd : list.commands) {
        for (std::size_t i = 0; i + 2 < cmd.triangles.size(); i += 3) {
            FillTriangle(pixels, cmd.triangles[i], cmd.triangles[i + 1], cmd.triangles[i + 2]);
        }
    }
}

}  // namespace engine
