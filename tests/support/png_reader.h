#pragma once
// Reads the PNG files the game writes (8-bit RGBA, not interlaced, any of the five row filters)
// back into pixels, for tests that look at screenshots. Throws std::runtime_error on anything
// else or on a damaged file.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace testpng {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
    const std::uint8_t* At(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(x)) *
                                 4;
    }
};

// PNG stores numbers with the high byte first; shifting gives the same result on any host, so 00
// 00 01 00 reads as 256.
inline std::uint32_t U32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

inline Image Decode(const std::vector<std::uint8_t>& file) {
    static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || !std::equal(sig, sig + 8, file.begin()))
        throw std::runtime_error("not a PNG file");
    Image img;
    std::vector<std::uint8_t> packed;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t len = U32(&file[at]);
        if (at + 12 + len > file.size()) throw std::runtime_error("truncated chunk");
        const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        const std::uint8_t* data = &file[at + 8];
        if (crc32(crc32(0L, &file[at + 4], 4), data, len) != U32(data + len))
            throw std::runtime_error("bad CRC in " + type);
        if (type == "IHDR") {
            img.width = static_cast<int>(U32(data));
            img.height = static_cast<int>(U32(data + 4));
            if (data[8] != 8 || data[9] != 6 || data[12] != 0)
                throw std::runtime_error("not 8-bit RGBA without interlace");
        } else if (type == "IDAT") {
            packed.insert(packed.end(), data, data + len);
        } else if (type == "IEND") {
            break;
        }
        at += 12 + len;
    }
    if (img.width <= 0 || img.height <= 0) throw std::runtime_error("no image header");
    const std::size_t stride = static_cast<std::size_t>(img.width) * 4;
    std::vector<std::uint8_t> raw((stride + 1) * static_cast<std::size_t>(img.height));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) !=
            Z_OK ||
        rawSize != raw.size())
        throw std::runtime_error("bad image data");
    img.rgba.resize(stride * static_cast<std::size_t>(img.height));
    for (int y = 0; y < img.height; ++y) {
        const std::uint8_t* in = &raw[(stride + 1) * static_cast<std::size_t>(y)];
        std::uint8_t* out = &img.rgba[stride * static_cast<std::size_t>(y)];
        const std::uint8_t* up = y > 0 ? out - stride : nullptr;
        for (std::size_t i = 0; i < stride; ++i) {
            const int a = i >= 4 ? out[i - 4] : 0, b = up ? up[i] : 0,
                      c = (up && i >= 4) ? up[i - 4] : 0;
            int pred = 0;
            switch (in[0]) {
                case 0:
                    pred = 0;
                    break;
                case 1:
                    pred = a;
                    break;
                case 2:
                    pred = b;
                    break;
                case 3:
                    pred = (a + b) / 2;
                    break;
                case 4: {
                    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b),
                              pc = std::abs(p - c);
                    pred = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                    break;
                }
                default:
                    throw std::runtime_error("bad row filter");
            }
            out[i] = static_cast<std::uint8_t>(in[1 + i] + pred);
        }
    }
    return img;
}

inline Image Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    return Decode(bytes);
}

}  // namespace testpng
