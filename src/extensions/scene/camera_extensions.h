#pragma once
// Capturing what a camera sees into a texture.
#include <memory>

#include "engine/render/camera.h"
#include "engine/render/texture_2d.h"

namespace Extensions::CameraExtensions {

// Renders the camera once into a temporary width x height render target (24-bit depth buffer,
// default format) and returns its pixels as a new width x height ARGB32 texture without mipmaps.
// The active render target and the camera's own target are as before afterwards.
std::shared_ptr<engine::Texture2D> RenderToTexture2D(engine::Camera& camera, int width, int height);

}  // namespace Extensions::CameraExtensions
