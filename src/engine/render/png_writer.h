#pragma once
// Writes a pixel buffer as a PNG file, whole or not at all: into a temporary file beside the
// target, then renamed over it (an existing file is replaced). Missing folders are created.
// Our own encoder on zlib, so headless captures need no graphics library.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/pixel_buffer.h"

namespace engine {

// The PNG file's bytes (8-bit RGBA); empty only if compression failed.
std::vector<std::uint8_t> EncodePng(const PixelBuffer& pixels);
// Returns false and says why in error (when given) if the file could not be written.
bool SavePng(const PixelBuffer& pixels, const std::string& path, std::string* error = nullptr);

}  // namespace engine
