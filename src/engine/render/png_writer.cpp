#include "engine/render/png_writer.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// PNG stores its integers with the highest byte first, whatever the machine's own order.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// type has room for the terminating zero of a literal, but only its four letters are written. data
// may be null when size is 0, as for IEND.
void PutChunk(std::vector<std::uint8_t>& out, const char type[5], const std::uint8_t* data,
              std::size_t size) {
    PutU32(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    // The CRC covers the type and the data, not the length.
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const PixelBuffer& pixels) {
    const int w = pixels.width(), h = pixels.height();
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    // Each row with the "Sub" filter: flat areas (most of a game frame) become runs of zeros.
    std::vector<std::uint8_t> filtered((stride + 1) * static_cast<std::size_t>(h));
    const std::uint8_t* src = pixels.data().data();
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = filtered.data() + (stride + 1) * static_cast<std::size_t>(y);
        const std::uint8_t* in = src + stride * static_cast<std::size_t>(y);
        // Each row starts with its filter type, 1 for Sub, hence stride + 1 bytes per row.
        row[0] = 1;
        // Four bytes back is the same channel of the pixel to the left. The difference wraps
        // modulo 256: 10 after 250 is stored as 16, and a reader gets 16 + 250 = 266, which is 10
        // again.
        for (std::size_t i = 0; i < stride; ++i)
            row[1 + i] = static_cast<std::uint8_t>(in[i] - (i >= 4 ? in[i - 4] : 0));
    }
    // compressBound gives the worst case; compress2 then overwrites packedSize with the length
    // really used, and the resize cuts off the rest.
    uLongf packedSize = compressBound(static_cast<uLong>(filtered.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, filtered.data(), static_cast<uLong>(filtered.size()),
                  6) != Z_OK)
        return {};
    packed.resize(packedSize);

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(w));
    PutU32(header, static_cast<std::uint32_t>(h));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no interlace
    PutChunk(out, "IHDR", header.data(), header.size());
    PutChunk(out, "IDAT", packed.data(), packed.size());
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

bool SavePng(const PixelBuffer& pixels, const std::string& path, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (pixels.empty()) return fail("the image is empty");
    if (path.empty()) return fail("the path is empty");
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec)
            return fail("cannot create the folder " + target.parent_path().string() + ": " +
                        ec.message());
    }
    const std::vector<std::uint8_t> png = EncodePng(pixels);
    if (png.empty()) return fail("cannot compress the image");
    fs::path temp = target;
    temp += ".partial";
    {
        // The system's own words for a failure: "No space left on device", "Permission denied".
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) return fail("cannot write " + temp.string() + ": " + std::strerror(errno));
        std::size_t done = 0;
        int err = 0;
        while (done < png.size()) {
            const ssize_t n = ::write(fd, png.data() + done, png.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                err = errno;
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        if (::close(fd) != 0 && err == 0) err = errno;
        if (err != 0) {
            fs::remove(temp, ec);
            return fail("cannot write " + temp.string() + ": " + std::strerror(err));
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return fail("cannot move the PNG into place: " + ec.message());
    }
    return true;
}

}  // namespace engine
