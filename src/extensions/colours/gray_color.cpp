/*
 * Writes a grey level as text: ToString formats v and a directly, while the HTML forms expand to
 * RGBA and share its hexadecimal conversion.
 */
#include "extensions/colours/gray_color.h"

#include "extensions/colours/color_extensions.h"
#include "extensions/colours/colour_text.h"

namespace Extensions {

std::u16string GrayColor::ToString() const {
    return Detail::FormatChannels(u"Gray({0:F3}, {1:F3})", {v, a});
}

std::u16string GrayColor::ToHtmlStringRGB() const {
    return ToHtmlStringRGBA().substr(0, 6);
}

std::u16string GrayColor::ToHtmlStringRGBA() const {
    return ColorExtensions::ToHexCode(ToColor());
}

}  // namespace Extensions
