#pragma once
// A UI text label whose text the code replaces.
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text final : public ComponentOf<Text, Graphic> {
  public:
    Text() { color = Color(0.19607843f, 0.19607843f, 0.19607843f, 1); }
    GraphicKind kind() const override { return GraphicKind::Text; }

    std::string text;  // UTF-8
    std::string font = "DejaVuSans";
    int fontSize = 14;  // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    // Best fit: the label is drawn at the largest whole size from resizeTextMaxSize down to
    // resizeTextMinSize at which every line fits its box (see text_layout.h); fontSize is
    // then not used.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    // A copy of the text drawn first in this colour, moved right and down by shadowDistance
    // (canvas units): it keeps a label readable over a busy background. Clear draws none.
    Color shadowColor{0, 0, 0, 0};
    float shadowDistance = 0;
};

}  // namespace engine
