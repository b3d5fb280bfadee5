/*
 * Estimates the size of a label's text from a table of advance widths, without rasterising it.
 * LineWidthPerSize measures one line at size 1, MeasureText splits the text and scales the result,
 * and FittedFontSize uses that measure to choose a best-fit size.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <array>

namespace engine::ui {
namespace {

// Advance widths of DejaVu Sans for the printable ASCII characters, in units of 1/2048 em.
constexpr std::array<short, 95> kAdvance = {
    651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,  651,  690,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,  1716, 1716, 1716, 1087,
    2048, 1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540, 604,  604,  1343, 1141, 1767, 1532, 1612,
    1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403, 1251, 1403, 799,  690,  799,  1716, 1024,
    1024, 1255, 1300, 1126, 1300, 1260, 721,  1300, 1298, 569,  569,  1186, 569,  1995, 1298, 1253,
    1300, 1300, 842,  1067, 803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716};
// Symbols and letters beyond ASCII: a little wider than most, so they are not cut off.
constexpr float kOtherAdvance = 0.9f;
constexpr float kBoldFactor = 1.09f;

}  // namespace

float LineWidthPerSize(std::string_view line, FontStyle style) {
    float width = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte takes no room of its own
        // The table starts at the space, 0x20. 'A' (0x41) reads entry 33, 1401, which gives about
        // 0.68 of the font size. Control characters match neither branch and add no width.
        if (c >= 0x20 && c < 0x7F)
            width += kAdvance[c - 0x20] / 2048.0f;
        else if (c >= 0x80)
            width += kOtherAdvance;
    }
    bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    return bold ? width * kBoldFactor : width;
}

Vector2 MeasureText(std::string_view text, float fontSize, FontStyle style, float lineSpacing) {
    float widest = 0;
    int lines = 0;
    while (true) {
        std::size_t nl = text.find('\n');
        // On the last line nl is npos, so substr takes all that remains.
        widest = std::max(widest, LineWidthPerSize(text.substr(0, nl), style));
        // Empty text counts as one line, and a trailing '\n' adds an empty one.
        ++lines;
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
    // Spacing scales only the lines after the first: three lines at size 10 with spacing 1.5 are
    // 1.164 * 10 * (1 + 2 * 1.5) = 46.56 high.
    float height = kLineHeightPerSize * fontSize * (1 + (lines - 1) * lineSpacing);
    return {widest * fontSize, height};
}

float FittedFontSize(const Text& text, Vector2 box) {
    if (!text.resizeTextForBestFit) return static_cast<float>(text.fontSize);
    // The minimum is raised to at least 1 and the maximum to at least the minimum, so the range is
    // never empty.
    int lo = std::max(1, text.resizeTextMinSize);
    int hi = std::max(lo, text.resizeTextMaxSize);
    // Width and height grow in proportion to the size, so one measurement at size 1 serves every
    // candidate. A unit width of 5 in a box 100 wide allows 20 at most, if the height fits too.
    Vector2 unit = MeasureText(text.text, 1, text.fontStyle, text.lineSpacing);
    for (int size = hi; size > lo; --size) {
        if (unit.x * size <= box.x && unit.y * size <= box.y) return static_cast<float>(size);
    }
    // The minimum is returned without a test, so the text may overflow the box at this size.
    return static_cast<float>(lo);
}

}  // namespace engine::ui
