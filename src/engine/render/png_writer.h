#pragma once
// Writes a pixel buffer as a PNG file, whole or not at all: into a temporary file beside the
// target, then renamed over it (an existing file is replaced). Missing folders are created.
#include <string>

#include "engine/render/pixel_buffer.h"

namespace engine {

// Returns false and says why in error (when given) if the file could not be written.
bool SavePng(const PixelBuffer& pixels, const std::string& path, std::string* error = nullptr);

}  // namespace engine
