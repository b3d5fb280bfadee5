#include "engine/render/software_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/render/glyph_rasterizer.h"

namespace engine {
namespace {

float Edge(Vector2 a, Vector2 b, Vector2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Whether the point is on the inner side of the edge from p to q. Two triangles sharing an edge
// evaluate it from the same end, so they get the same number with opposite signs: a pixel on
// the seam belongs to exactly one of them (no gap, no pixel blended twice).
bool Inside(Vector2 p, Vector2 q, Vector2 s) {
    const bool forward = p.x < q.x || (p.x == q.x && p.y < q.y);
    const float e = forward ? Edge(p, q, s) : Edge(q, p, s);
    return forward ? e >= 0 : e < 0;
}

void FillRect(PixelBuffer& target, float x0, float y0, float x1, float y1, Color c) {
    int ix0 = std::max(0, static_cast<int>(std::floor(x0 + 0.5f)));
    int iy0 = std::max(0, static_cast<int>(std::floor(y0 + 0.5f)));
    int ix1 = std::min(target.width(), static_cast<int>(std::floor(x1 + 0.5f)));
    int iy1 = std::min(target.height(), static_cast<int>(std::floor(y1 + 0.5f)));
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) target.Blend(x, y, c);
    }
}

void DrawTextBlocks(PixelBuffer& target, const DrawText& t) {
    std::vector<std::string> lines;
    std::stringstream in(t.text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.empty()) return;
    const float size = std::max(1.0f, t.fontSize);
    const float advance = size * 0.55f;
    const float lineHeight = size * 1.15f * t.lineSpacing;
    const float total = lineHeight * static_cast<float>(lines.size());
    const int anchor = static_cast<int>(t.alignment);
    const int column = anchor % 3;  // left, centre, right
    const int row = anchor / 3;     // upper, middle, lower
    float top = t.box.y;
    if (row == 1) top = t.box.y + (t.box.height - total) / 2;
    if (row == 2) top = t.box.y + t.box.height - total;
    Color c = t.color;
    c.a *= 0.85f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Characters, not bytes: UTF-8 continuation bytes take no room.
        std::size_t count = 0;
        for (unsigned char ch : lines[i]) count += (ch & 0xC0) != 0x80;
        float width = advance * static_cast<float>(count);
        float left = t.box.x;
        if (column == 1) left = t.box.x + (t.box.width - width) / 2;
        if (column == 2) left = t.box.x + t.box.width - width;
        float y = top + lineHeight * static_cast<float>(i) + size * 0.25f;
        std::size_t k = 0;
        for (unsigned char ch : lines[i]) {
            if ((ch & 0xC0) == 0x80) continue;
            if (ch != ' ') {
                float x = left + advance * static_cast<float>(k);
                FillRect(target, x + advance * 0.1f, y, x + advance * 0.9f, y + size * 0.7f, c);
            }
            ++k;
        }
    }
}

}  // namespace

void FillTriangle(PixelBuffer& target, const DrawVertex& a, const DrawVertex& b0,
                  const DrawVertex& c0) {
    float area = Edge(a.position, b0.position, c0.position);
    if (std::fabs(area) < 1e-6f) return;
    // Counter-clockwise in these coordinates, so every weight is positive inside.
    const DrawVertex& b = area > 0 ? b0 : c0;
    const DrawVertex& c = area > 0 ? c0 : b0;
    area = std::fabs(area);
    const Vector2 pa = a.position, pb = b.position, pc = c.position;
    float minY = std::min({pa.y, pb.y, pc.y}), maxY = std::max({pa.y, pb.y, pc.y});
    float minX = std::min({pa.x, pb.x, pc.x}), maxX = std::max({pa.x, pb.x, pc.x});
    int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    int y1 = std::min(target.height() - 1, static_cast<int>(std::ceil(maxY)));
    if (y0 > y1 || maxX < 0 || minX > static_cast<float>(target.width())) return;
    // Each weight is linear in the pixel centre: w = gx * px + gy * py + k (divided by area).
    struct Lin {
        float gx, gy, k;
        float At(float x, float y) const { return gx * x + gy * y + k; }
    };
    auto edge = [area](Vector2 p, Vector2 q) {
        // Edge(p, q, s) = (q.x - p.x)(s.y - p.y) - (q.y - p.y)(s.x - p.x)
        float gx = -(q.y - p.y), gy = q.x - p.x;
        float k = -(gx * p.x + gy * p.y);
        return Lin{gx / area, gy / area, k / area};
    };
    const Lin wa = edge(pb, pc), wb = edge(pc, pa), wc = edge(pa, pb);
    const bool flat = a.color == b.color && a.color == c.color;
    const Color ca = a.color, cb = b.color, cc = c.color;
    const int width = target.width();
    for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        // The span of pixel centres with every weight at or above 0.
        float lo = minX - 1, hi = maxX + 1;
        bool empty = false;
        for (const Lin* e : {&wa, &wb, &wc}) {
            const float m = e->gy * py + e->k;
            if (e->gx > 0) {
                lo = std::max(lo, -m / e->gx);
            } else if (e->gx < 0) {
                hi = std::min(hi, -m / e->gx);
            } else if (m < -1e-4f) {
                // A row along a level edge is left to the exact test: rounding in its weight
                // must not drop it from both triangles that share the edge.
                empty = true;
            }
        }
        if (empty || lo > hi) continue;
        // A pixel wider on each side: the exact test below decides the ends.
        int x0 = std::max(0, static_cast<int>(std::ceil(lo - 1.5f)));
        int x1 = std::min(width - 1, static_cast<int>(std::floor(hi + 0.5f)));
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float fa = wa.At(px, py), fb = wb.At(px, py), fc = wc.At(px, py);
            // The exact test: triangles sharing an edge neither overlap nor leave a gap.
            const Vector2 s{px, py};
            if (!Inside(pb, pc, s) || !Inside(pc, pa, s) || !Inside(pa, pb, s)) continue;
            const Color col = flat ? ca : ca * fa + cb * fb + cc * fc;
            // Opaque: the colour replaces what is below, with no blending to do.
            if (col.a >= 1)
                target.Set(x, y, ToColor32(col));
            else
                target.Blend(x, y, col);
        }
    }
}

PixelBuffer Rasterize(const DrawList& list) {
    PixelBuffer out(std::max(1, list.width), std::max(1, list.height), list.clearColor);
    for (const DrawCommand& cmd : list.commands) {
        for (std::size_t i = 0; i + 2 < cmd.triangles.size(); i += 3) {
            FillTriangle(out, cmd.triangles[i], cmd.triangles[i + 1], cmd.triangles[i + 2]);
        }
        // Without the font installed the words still show where they stand.
        if (cmd.kind == DrawKind::Text && !DrawTextGlyphs(out, cmd.text))
            DrawTextBlocks(out, cmd.text);
    }
    return out;
}

}  // namespace engine
