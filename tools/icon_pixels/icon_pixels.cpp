// icon_pixels OUT.cpp OUT.txt PNG...
// Turns the PNG renderings of the game's icon into pixels compiled into the program, so that the
// window carries the same artwork as the installed icon files at every size. OUT.cpp defines
// rowfall::WindowIcons(); OUT.txt holds the same images as the window property _NET_WM_ICON
// lists them (width, height, then one ARGB value a pixel, all in decimal), for tests to compare.
// Reads 8-bit RGB or RGBA PNG files without interlacing, which is what rsvg-convert writes.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> argb;  // rows from the top, not premultiplied
};

std::uint32_t BigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

Image ReadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot be read");
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                                '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()))
        throw std::runtime_error("not a PNG file");
    Image image;
    int channels = 0;
    std::vector<unsigned char> compressed;
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t length = BigEndian(&bytes[at]);
        if (length > bytes.size() - at - 12) throw std::runtime_error("a chunk runs past the end");
        const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        const unsigned char* data = &bytes[at + 8];
        if (type == "IHDR") {
            if (length != 13) throw std::runtime_error("bad IHDR chunk");
            image.width = BigEndian(data);
            image.height = BigEndian(data + 4);
            const int depth = data[8], colour = data[9], interlace = data[12];
            if (depth != 8 || (colour != 2 && colour != 6) || interlace != 0)
                throw std::runtime_error("only 8-bit RGB or RGBA without interlacing is read");
            channels = colour == 6 ? 4 : 3;
            if (image.width == 0 || image.height == 0 || image.width > 4096 || image.height > 4096)
                throw std::runtime_error("unlikely icon size");
        } else if (type == "IDAT") {
            compressed.insert(compressed.end(), data, data + length);
        } else if (type == "IEND") {
            break;
        }
        at += 12 + length;
    }
    if (channels == 0) throw std::runtime_error("no IHDR chunk");
    const std::size_t stride = std::size_t{image.width} * channels;
    std::vector<unsigned char> raw((stride + 1) * image.height);
    uLongf rawSize = raw.size();
    if (uncompress(raw.data(), &rawSize, compressed.data(), compressed.size()) != Z_OK ||
        rawSize != raw.size())
        throw std::runtime_error("the image data does not inflate to its size");
    std::vector<unsigned char> previous(stride, 0), row(stride);
    image.argb.reserve(std::size_t{image.width} * image.height);
    for (std::uint32_t y = 0; y < image.height; ++y) {
        const unsigned char* line = &raw[y * (stride + 1)];
        const int filter = line[0];
        for (std::size_t i = 0; i < stride; ++i) {
            const int a = i >= std::size_t(channels) ? row[i - channels] : 0;
            const int b = previous[i];
            const int c = i >= std::size_t(channels) ? previous[i - channels] : 0;
            int predicted = 0;
            switch (filter) {
                case 0:
                    predicted = 0;
                    break;
                case 1:
                    predicted = a;
                    break;
                case 2:
                    predicted = b;
                    break;
                case 3:
                    predicted = (a + b) / 2;
                    break;
                case 4:
                    predicted = Paeth(a, b, c);
                    break;
                default:
                    throw std::runtime_error("unknown row filter " + std::to_string(filter));
            }
            row[i] = static_cast<unsigned char>(line[1 + i] + predicted);
        }
        for (std::uint32_t x = 0; x < image.width; ++x) {
            const unsigned char* p = &row[std::size_t{x} * channels];
            const std::uint32_t alpha = channels == 4 ? p[3] : 255;
            image.argb.push_back((alpha << 24) | (std::uint32_t{p[0]} << 16) |
                                 (std::uint32_t{p[1]} << 8) | p[2]);
        }
        previous.swap(row);
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: icon_pixels OUT.cpp OUT.txt PNG...\n");
        return 2;
    }
    std::vector<Image> images;
    for (int i = 3; i < argc; ++i) {
        try {
            images.push_back(ReadPng(argv[i]));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "icon_pixels: %s: %s\n", argv[i], e.what());
            return 1;
        }
    }
    std::ofstream code(argv[1]), text(argv[2]);
    code << "// Made by tools/icon_pixels from the icon's PNG renderings when the program is "
            "built.\n"
            "#include \"app/window_icons.h\"\n\nnamespace rowfall {\nnamespace {\n\n";
    std::string table;
    bool firstValue = true;
    for (std::size_t n = 0; n < images.size(); ++n) {
        const Image& image = images[n];
        code << "const std::uint32_t kPixels" << n << "[] = {";
        for (std::size_t i = 0; i < image.argb.size(); ++i)
            code << (i % 8 == 0 ? "\n    " : " ") << "0x" << std::hex << image.argb[i] << std::dec
                 << "u,";
        code << "\n};\n\n";
        table += "    {" + std::to_string(image.width) + ", " + std::to_string(image.height) +
                 ", kPixels" + std::to_string(n) + "},\n";
        for (std::uint32_t value : {image.width, image.height}) {
            text << (firstValue ? "" : ", ") << value;
            firstValue = false;
        }
        for (std::uint32_t value : image.argb) text << ", " << value;
    }
    text << "\n";
    code << "const engine::WindowIcon kIcons[] = {\n"
         << table << "};\n\n}  // namespace\n\n"
         << "std::span<const engine::WindowIcon> WindowIcons() {\n    return kIcons;\n}\n\n"
         << "}  // namespace rowfall\n";
    code.close();
    text.close();
    if (!code || !text) {
        std::fprintf(stderr, "icon_pixels: cannot write %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
