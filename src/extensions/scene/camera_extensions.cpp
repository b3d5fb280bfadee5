/*
 * Renders a camera into a temporary target and copies the pixels into a new texture. The camera's
 * own target is put back right after rendering, the active target only on leaving the function.
 */
#include "extensions/scene/camera_extensions.h"

#include "engine/render/render_texture.h"

namespace Extensions::CameraExtensions {
namespace {

// Puts the active render target back (and frees the temporary one) also when a step fails.
struct ActiveTargetScope {
    std::shared_ptr<engine::RenderTexture> previous;
    std::shared_ptr<engine::RenderTexture> temporary;
    // The previous target becomes active first, so the temporary one is no longer active when it
    // is released.
    ~ActiveTargetScope() {
        engine::RenderTexture::SetActive(previous);
        temporary->Release();
    }
};

}  // namespace

std::shared_ptr<engine::Texture2D> RenderToTexture2D(engine::Camera& camera, int width,
                                                     int height) {
    // Members are initialised in order: the current target is noted before anything changes.
    ActiveTargetScope scope{engine::RenderTexture::active(),
                            std::make_shared<engine::RenderTexture>(
                                width, height, 24, engine::RenderTextureFormat::Default)};
    engine::RenderTexture::SetActive(scope.temporary);

    const std::shared_ptr<engine::RenderTexture> previousTarget = camera.targetTexture;
    camera.targetTexture = scope.temporary;
    try {
        camera.Render();
    } catch (...) {
        camera.targetTexture = previousTarget;
        throw;
    }
    camera.targetTexture = previousTarget;

    auto texture =
        std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::ARGB32, false);
    // No source is named here, so the temporary target must still be active.
    texture->ReadPixels(engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)),
                        0, 0);
    texture->Apply();
    return texture;
}

}  // namespace Extensions::CameraExtensions
