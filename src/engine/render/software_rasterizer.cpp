#include "engine/render/software_rasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/render/glyph_rasterizer.h"

namespace engine {
namespace {

// Vertex positions are snapped to 1/256 pixel.
constexpr int kSubBits = 8;
constexpr std::int64_t kSub = std::int64_t{1} << kSubBits;
// A triangle reaching further than this from the origin (in pixels) is first cut to this square,
// in floating point: within it the fixed-point products below stay inside 64 bits.
constexpr float kGuard = 1 << 20;
// Colour channels are stepped as 0..255 with 16 fraction bits.
constexpr double kChannelScale = 255.0 * 65536.0;
// Vertex colours are clamped to this range before stepping (a channel is clamped to 0..1 per
// pixel; the margin keeps interpolation of out-of-range colours as it was).
constexpr float kColourLimit = 8;

struct SubPoint {
    std::int64_t x, y;
};

// Rounded to the nearest whole number, halves away from zero (std::llround without the call).
std::int64_t Round(double v) {
    return static_cast<std::int64_t>(v >= 0 ? v + 0.5 : v - 0.5);
}

std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {
    const std::int64_t q = n / d;
    return (n % d != 0 && (n < 0) != (d < 0)) ? q - 1 : q;
}

// The first row (or column) whose pixel centre lies at or beyond v (sub-pixels).
std::int64_t FirstCentreFrom(std::int64_t v) {
    return (v + kSub / 2 - 1) >> kSubBits;
}

int ClampIndex(std::int64_t v, int low, int high) {
    return static_cast<int>(std::clamp<std::int64_t>(v, low, high));
}

// An edge from its upper to its lower end, walked one pixel row at a time: its x at the row's
// centre is kept exactly, as x + rem / dy sub-pixels. The value at a row depends only on the
// edge's ends, so the two triangles that share an edge see it at the same place.
struct EdgeWalk {
    std::int64_t x = 0, rem = 0, dy = 1, stepX = 0, stepRem = 0;

    void Start(SubPoint top, SubPoint bottom, std::int64_t row) {
        dy = bottom.y - top.y;
        const std::int64_t dx = bottom.x - top.x;
        const std::int64_t n = dx * (row * kSub + kSub / 2 - top.y);
        const std::int64_t q = FloorDiv(n, dy);
        x = top.x + q;
        rem = n - q * dy;
        stepX = FloorDiv(dx * kSub, dy);
        stepRem = dx * kSub - stepX * dy;
    }
    void Next() {
        x += stepX;
        rem += stepRem;
        if (rem >= dy) {
            ++x;
            rem -= dy;
        }
    }
    // The first column whose centre is on or right of the edge.
    std::int64_t Column() const { return FirstCentreFrom(x + (rem > 0 ? 1 : 0)); }
};

std::int32_t Channel(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>((v + 32768) >> 16, 0, 255));
}

// A span of one colour: written when opaque, blended when translucent.
void FlatSpan(std::uint32_t* p, int n, std::uint32_t src, std::uint32_t a) {
    if (a >= 255) {
        std::fill_n(p, n, src);
        return;
    }
    if (a == 0) return;
    const std::uint32_t ia = 255 - a;
    const std::uint32_t srb = (src & 0xFF00FFu) * a + 0x800080u;
    const std::uint32_t sag = ((src >> 8) & 0xFF00FFu) * a + 0x800080u;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t d = p[i];
        std::uint32_t rb = (d & 0xFF00FFu) * ia + srb;
        rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
        std::uint32_t ag = ((d >> 8) & 0xFF00FFu) * ia + sag;
        ag = (ag + ((ag >> 8) & 0xFF00FFu)) & 0xFF00FF00u;
        p[i] = rb | ag;
    }
}

// A colour that changes linearly over the target: channel k at the centre of pixel (x, y) is
// base[k] + dx[k] (x + 1/2) + dy[k] (y + 1/2), in kChannelScale units (r, g, b, a), stepped
// along a row by dx rounded to a whole unit.
struct Shade {
    bool flat = true;
    std::uint32_t packed = 0;  // flat: the colour (fourth byte 255) and its alpha
    std::uint32_t alpha = 0;
    std::array<double, 4> base{}, dx{}, dy{};
    std::array<std::int64_t, 4> step{};  // dx in whole units
    void Steps() {
        for (int k = 0; k < 4; ++k) step[k] = Round(dx[k]);
    }
};

std::uint32_t PackOpaque(const PixelFormat& f, std::int32_t r, std::int32_t g, std::int32_t b) {
    return static_cast<std::uint32_t>(r) << f.red | static_cast<std::uint32_t>(g) << f.green |
           static_cast<std::uint32_t>(b) << f.blue | 255u << f.alpha;
}

Shade FlatShade(const PixelFormat& f, Color c) {
    Shade s;
    Color32 c8 = ToColor32(c);
    s.alpha = c8.a;
    c8.a = 255;
    s.packed = f.Pack(c8);
    return s;
}

// A span of a shaded colour, from column x0 (n pixels) on row y. Where both ends come out the
// same in 8 bits every pixel between does too (the colour is linear): then it is a flat span.
void ShadedSpan(const PixelTarget& t, const Shade& s, int y, int x0, int n) {
    std::uint32_t* p = t.Row(y) + x0;
    if (s.flat) {
        FlatSpan(p, n, s.packed, s.alpha);
        return;
    }
    // The row's value at column 0, then whole steps: a pixel's colour does not depend on where
    // its span starts (a clipped span shows what the whole one would).
    const double cy = y + 0.5;
    std::array<std::int64_t, 4> v{};
    const std::array<std::int64_t, 4>& step = s.step;
    for (int k = 0; k < 4; ++k)
        v[k] = Round(s.base[k] + s.dx[k] * 0.5 + s.dy[k] * cy) + step[k] * x0;
    const std::int64_t last = n - 1;
    std::array<std::int32_t, 4> first8{}, last8{};
    for (int k = 0; k < 4; ++k) {
        first8[k] = Channel(v[k]);
        last8[k] = Channel(v[k] + step[k] * last);
    }
    if (first8 == last8) {
        FlatSpan(p, n, PackOpaque(t.format, first8[0], first8[1], first8[2]),
                 static_cast<std::uint32_t>(first8[3]));
        return;
    }
    if (first8[3] == 0 && last8[3] == 0) return;
    const PixelFormat& f = t.format;
    if (first8[3] == 255 && last8[3] == 255) {
        for (int i = 0; i < n; ++i) {
            p[i] = PackOpaque(f, Channel(v[0]), Channel(v[1]), Channel(v[2]));
            v[0] += step[0];
            v[1] += step[1];
            v[2] += step[2];
        }
        return;
    }
    for (int i = 0; i < n; ++i) {
        const auto a = static_cast<std::uint32_t>(Channel(v[3]));
        if (a != 0) {
            const std::uint32_t src = PackOpaque(f, Channel(v[0]), Channel(v[1]), Channel(v[2]));
            p[i] = a == 255 ? src : BlendPixel(p[i], src, a);
        }
        for (int k = 0; k < 4; ++k) v[k] += step[k];
    }
}

std::array<double, 4> Channels(Color c) {
    auto clamp = [](float v) {
        return static_cast<double>(std::clamp(v, -kColourLimit, kColourLimit)) * kChannelScale;
    };
    return {clamp(c.r), clamp(c.g), clamp(c.b), clamp(c.a)};
}

SubPoint Snap(Vector2 p) {
    return {Round(static_cast<double>(p.x) * kSub), Round(static_cast<double>(p.y) * kSub)};
}

bool WithinGuard(const DrawVertex& v) {
    return std::fabs(v.position.x) <= kGuard && std::fabs(v.position.y) <= kGuard;
}

bool Finite(const DrawVertex& v) {
    return std::isfinite(v.position.x) && std::isfinite(v.position.y);
}

// The triangle in fixed point; its vertices within the guard square.
void FillSnapped(const PixelTarget& t, const DrawVertex& a, const DrawVertex& b,
                 const DrawVertex& c) {
    const DrawVertex* v[3] = {&a, &b, &c};
    SubPoint p[3] = {Snap(a.position), Snap(b.position), Snap(c.position)};
    // Top to bottom.
    if (p[1].y < p[0].y) std::swap(p[0], p[1]), std::swap(v[0], v[1]);
    if (p[2].y < p[1].y) std::swap(p[1], p[2]), std::swap(v[1], v[2]);
    if (p[1].y < p[0].y) std::swap(p[0], p[1]), std::swap(v[0], v[1]);
    const std::int64_t cross =
        (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    if (cross == 0) return;
    const std::int64_t top = FirstCentreFrom(p[0].y), mid = FirstCentreFrom(p[1].y),
                       bottom = FirstCentreFrom(p[2].y);
    const PixelRect area = t.Drawable();
    const std::int64_t rowBegin = std::max<std::int64_t>(top, area.y0);
    const std::int64_t rowEnd = std::min<std::int64_t>(bottom, area.y1);
    if (rowBegin >= rowEnd) return;
    const std::int64_t minX = std::min({p[0].x, p[1].x, p[2].x});
    const std::int64_t maxX = std::max({p[0].x, p[1].x, p[2].x});
    if (FirstCentreFrom(maxX) <= area.x0 || FirstCentreFrom(minX) >= area.x1) return;

    Shade shade;
    if (v[0]->color == v[1]->color && v[0]->color == v[2]->color) {
        shade = FlatShade(t.format, v[0]->color);
        if (shade.alpha == 0) return;
    } else {
        shade.flat = false;
        const double x0 = static_cast<double>(p[0].x) / kSub,
                     y0 = static_cast<double>(p[0].y) / kSub;
        const double x1 = static_cast<double>(p[1].x) / kSub - x0,
                     y1 = static_cast<double>(p[1].y) / kSub - y0;
        const double x2 = static_cast<double>(p[2].x) / kSub - x0,
                     y2 = static_cast<double>(p[2].y) / kSub - y0;
        const double area = x1 * y2 - y1 * x2;
        const auto c0 = Channels(v[0]->color), c1 = Channels(v[1]->color),
                   c2 = Channels(v[2]->color);
        for (int k = 0; k < 4; ++k) {
            const double d1 = c1[k] - c0[k], d2 = c2[k] - c0[k];
            shade.dx[k] = (d1 * y2 - d2 * y1) / area;
            shade.dy[k] = (d2 * x1 - d1 * x2) / area;
            shade.base[k] = c0[k] - shade.dx[k] * x0 - shade.dy[k] * y0;
        }
        shade.Steps();
    }

    // The long edge runs from the top vertex to the bottom one; the middle vertex is right of
    // it when the cross product is positive (y grows downwards).
    EdgeWalk longEdge, shortEdge;
    longEdge.Start(p[0], p[2], rowBegin);
    const bool longIsLeft = cross > 0;
    bool upper = rowBegin < mid;
    if (upper)
        shortEdge.Start(p[0], p[1], rowBegin);
    else
        shortEdge.Start(p[1], p[2], rowBegin);
    for (std::int64_t row = rowBegin; row < rowEnd; ++row) {
        if (upper && row >= mid) {
            upper = false;
            shortEdge.Start(p[1], p[2], row);
        }
        const EdgeWalk& left = longIsLeft ? longEdge : shortEdge;
        const EdgeWalk& right = longIsLeft ? shortEdge : longEdge;
        const int x0 = ClampIndex(left.Column(), area.x0, area.x1);
        const int x1 = ClampIndex(right.Column(), area.x0, area.x1);
        if (x0 < x1) ShadedSpan(t, shade, static_cast<int>(row), x0, x1 - x0);
        longEdge.Next();
        shortEdge.Next();
    }
}

DrawVertex Lerp(const DrawVertex& a, const DrawVertex& b, float s) {
    return {a.position + (b.position - a.position) * s, a.color + (b.color - a.color) * s, a.uv};
}

// A triangle reaching beyond the guard square: cut to it (a polygon of up to seven corners, the
// colours interpolated where it is cut) and drawn as a fan.
void FillGuarded(const PixelTarget& t, const DrawVertex& a, const DrawVertex& b,
                 const DrawVertex& c) {
    std::array<DrawVertex, 9> poly{a, b, c}, next{};
    std::size_t count = 3;
    for (int plane = 0; plane < 4 && count >= 3; ++plane) {
        auto inside = [plane](const DrawVertex& v) {
            const float q = plane < 2 ? v.position.x : v.position.y;
            return plane % 2 == 0 ? q >= -kGuard : q <= kGuard;
        };
        auto distance = [plane](const DrawVertex& v) {
            const float q = plane < 2 ? v.position.x : v.position.y;
            return plane % 2 == 0 ? q + kGuard : kGuard - q;
        };
        std::size_t out = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const DrawVertex& cur = poly[i];
            const DrawVertex& nxt = poly[(i + 1) % count];
            const bool inCur = inside(cur), inNext = inside(nxt);
            if (inCur) next[out++] = cur;
            if (inCur != inNext) {
                const float dc = distance(cur), dn = distance(nxt);
                next[out++] = Lerp(cur, nxt, dc / (dc - dn));
            }
        }
        poly = next;
        count = out;
    }
    for (std::size_t i = 1; i + 1 < count; ++i) FillSnapped(t, poly[0], poly[i], poly[i + 1]);
}

// Two triangles that together make an axis-aligned rectangle (their six corners on its four,
// the two sharing its diagonal) whose colour is one plane over it: drawn row by row without
// walking edges. The pixels are those the two triangles would cover.
struct RectShape {
    float x0, y0, x1, y1;
    Color topLeft, topRight, bottomLeft;
    bool flat;
};

bool AsRect(const DrawVertex* v, RectShape& r) {
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < 6; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    if (!(x0 < x1 && y0 < y1)) return false;
    // Corners as 0..3: bit 0 right, bit 1 bottom.
    std::array<const Color*, 4> colour{};
    int corner[6];
    for (int i = 0; i < 6; ++i) {
        const Vector2 q = v[i].position;
        if ((q.x != x0 && q.x != x1) || (q.y != y0 && q.y != y1)) return false;
        corner[i] = (q.x == x1 ? 1 : 0) | (q.y == y1 ? 2 : 0);
        if (colour[corner[i]] && !(*colour[corner[i]] == v[i].color)) return false;
        colour[corner[i]] = &v[i].color;
    }
    // Each triangle on three different corners, the corner each leaves out opposite the other's.
    auto missing = [&corner](int first) {
        const int seen = (1 << corner[first]) | (1 << corner[first + 1]) | (1 << corner[first + 2]);
        if (corner[first] == corner[first + 1] || corner[first] == corner[first + 2] ||
            corner[first + 1] == corner[first + 2])
            return -1;
        for (int k = 0; k < 4; ++k)
            if (!(seen & (1 << k))) return k;
        return -1;
    };
    const int ma = missing(0), mb = missing(3);
    if (ma < 0 || mb < 0 || (ma ^ mb) != 3) return false;
    const Color tl = *colour[0], tr = *colour[1], bl = *colour[2], br = *colour[3];
    // One plane: the change across is the same along the top and the bottom.
    const Color across = (tr - tl) - (br - bl);
    constexpr float kTolerance = 1e-6f;
    if (std::fabs(across.r) > kTolerance || std::fabs(across.g) > kTolerance ||
        std::fabs(across.b) > kTolerance || std::fabs(across.a) > kTolerance)
        return false;
    r = {x0, y0, x1, y1, tl, tr, bl, tl == tr && tl == bl && tl == br};
    return true;
}

void FillRect(const PixelTarget& t, const RectShape& r) {
    const SubPoint a = Snap({r.x0, r.y0}), b = Snap({r.x1, r.y1});
    const PixelRect area = t.Drawable();
    const int x0 = ClampIndex(FirstCentreFrom(a.x), area.x0, area.x1);
    const int x1 = ClampIndex(FirstCentreFrom(b.x), area.x0, area.x1);
    const int y0 = ClampIndex(FirstCentreFrom(a.y), area.y0, area.y1);
    const int y1 = ClampIndex(FirstCentreFrom(b.y), area.y0, area.y1);
    if (x0 >= x1 || y0 >= y1) return;
    Shade shade;
    if (r.flat) {
        shade = FlatShade(t.format, r.topLeft);
        if (shade.alpha == 0) return;
    } else {
        shade.flat = false;
        const double left = static_cast<double>(a.x) / kSub, top = static_cast<double>(a.y) / kSub;
        const double w = static_cast<double>(b.x - a.x) / kSub,
                     h = static_cast<double>(b.y - a.y) / kSub;
        const auto tl = Channels(r.topLeft), tr = Channels(r.topRight), bl = Channels(r.bottomLeft);
        for (int k = 0; k < 4; ++k) {
            shade.dx[k] = (tr[k] - tl[k]) / w;
            shade.dy[k] = (bl[k] - tl[k]) / h;
            shade.base[k] = tl[k] - shade.dx[k] * left - shade.dy[k] * top;
        }
        shade.Steps();
    }
    for (int y = y0; y < y1; ++y) ShadedSpan(t, shade, y, x0, x1 - x0);
}

// Whether the command's first two triangles are an opaque rectangle over the whole target
// (a camera's backdrop): then the clear beneath it is not written.
bool CoversTarget(const DrawCommand& cmd, const PixelTarget& t) {
    RectShape r{};
    if (cmd.triangles.size() < 6 || !AsRect(cmd.triangles.data(), r)) return false;
    for (int i = 0; i < 6; ++i) {
        if (!(cmd.triangles[static_cast<std::size_t>(i)].color.a >= 1)) return false;
    }
    const SubPoint a = Snap({r.x0, r.y0}), b = Snap({r.x1, r.y1});
    const PixelRect area = t.Drawable();
    return FirstCentreFrom(a.x) <= area.x0 && FirstCentreFrom(a.y) <= area.y0 &&
           FirstCentreFrom(b.x) >= area.x1 && FirstCentreFrom(b.y) >= area.y1;
}

void BlendBlock(const PixelTarget& t, float x0, float y0, float x1, float y1, Color c) {
    const PixelRect area = t.Drawable();
    const int ix0 = std::max(area.x0, static_cast<int>(std::floor(x0 + 0.5f)));
    const int iy0 = std::max(area.y0, static_cast<int>(std::floor(y0 + 0.5f)));
    const int ix1 = std::min(area.x1, static_cast<int>(std::floor(x1 + 0.5f)));
    const int iy1 = std::min(area.y1, static_cast<int>(std::floor(y1 + 0.5f)));
    if (ix0 >= ix1) return;
    const Shade s = FlatShade(t.format, c);
    for (int y = iy0; y < iy1; ++y) FlatSpan(t.Row(y) + ix0, ix1 - ix0, s.packed, s.alpha);
}

// Without the font: a block where each character stands.
void DrawTextBlocks(const PixelTarget& target, const DrawText& t) {
    const std::string_view text = t.text;
    if (text.empty()) return;
    const float size = std::max(1.0f, t.fontSize);
    const float advance = size * 0.55f;
    const float lineHeight = size * 1.15f * t.lineSpacing;
    const std::size_t lines = 1 +
                              static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) -
                              (text.back() == '\n' ? 1 : 0);
    const float total = lineHeight * static_cast<float>(lines);
    const int anchor = static_cast<int>(t.alignment);
    const int column = anchor % 3;  // left, centre, right
    const int row = anchor / 3;     // upper, middle, lower
    float top = t.box.y;
    if (row == 1) top = t.box.y + (t.box.height - total) / 2;
    if (row == 2) top = t.box.y + t.box.height - total;
    Color c = t.color;
    c.a *= 0.85f;
    std::size_t start = 0;
    for (std::size_t i = 0; i < lines; ++i) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Characters, not bytes: UTF-8 continuation bytes take no room.
        std::size_t count = 0;
        for (unsigned char ch : line) count += (ch & 0xC0) != 0x80;
        const float width = advance * static_cast<float>(count);
        float left = t.box.x;
        if (column == 1) left = t.box.x + (t.box.width - width) / 2;
        if (column == 2) left = t.box.x + t.box.width - width;
        const float y = top + lineHeight * static_cast<float>(i) + size * 0.25f;
        std::size_t k = 0;
        for (unsigned char ch : line) {
            if ((ch & 0xC0) == 0x80) continue;
            if (ch != ' ') {
                const float x = left + advance * static_cast<float>(k);
                BlendBlock(target, x + advance * 0.1f, y, x + advance * 0.9f, y + size * 0.7f, c);
            }
            ++k;
        }
    }
}

}  // namespace

void FillTriangle(const PixelTarget& target, const DrawVertex& a, const DrawVertex& b,
                  const DrawVertex& c) {
    if (!Finite(a) || !Finite(b) || !Finite(c)) return;
    if (WithinGuard(a) && WithinGuard(b) && WithinGuard(c))
        FillSnapped(target, a, b, c);
    else
        FillGuarded(target, a, b, c);
}

void FillTriangle(PixelBuffer& target, const DrawVertex& a, const DrawVertex& b,
                  const DrawVertex& c) {
    if (target.empty()) return;
    FillTriangle(target.target(), a, b, c);
}

void Rasterize(const DrawList& list, const PixelTarget& target) {
    const PixelRect area = target.Drawable();
    if (area.empty()) return;
    if (list.commands.empty() || !CoversTarget(list.commands.front(), target)) {
        const std::uint32_t clear = target.format.Pack(ToColor32(list.clearColor));
        for (int y = area.y0; y < area.y1; ++y)
            std::fill_n(target.Row(y) + area.x0, area.x1 - area.x0, clear);
    }
    for (const DrawCommand& cmd : list.commands) {
        const std::vector<DrawVertex>& v = cmd.triangles;
        std::size_t i = 0;
        while (i + 2 < v.size()) {
            RectShape rect{};
            if (i + 5 < v.size() && AsRect(&v[i], rect)) {
                FillRect(target, rect);
                i += 6;
                continue;
            }
            FillTriangle(target, v[i], v[i + 1], v[i + 2]);
            i += 3;
        }
        // Without the font installed the words still show where they stand.
        if (cmd.kind == DrawKind::Text && !DrawTextGlyphs(target, cmd.text))
            DrawTextBlocks(target, cmd.text);
    }
}

PixelBuffer Rasterize(const DrawList& list) {
    PixelBuffer out(std::max(1, list.width), std::max(1, list.height), list.clearColor);
    Rasterize(list, out.target());
    return out;
}

}  // namespace engine
