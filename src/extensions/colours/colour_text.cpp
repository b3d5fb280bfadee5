#include "extensions/colours/colour_text.h"

#include <cstdio>

// Interim: fixed three decimals with a point until the engine's formatter is merged in.
namespace Extensions::Detail {

std::u16string FormatChannels(std::u16string_view format, std::initializer_list<float> channels) {
    std::u16string out;
    const float* values = channels.begin();
    for (std::size_t k = 0; k < format.size(); ++k) {
        if (format[k] == u'{') {
            std::size_t close = format.find(u'}', k);
            int index = format[k + 1] - u'0';
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(values[index]));
            for (char* c = buf; *c; ++c) out.push_back(static_cast<char16_t>(*c));
            k = close;
        } else {
            out.push_back(format[k]);
        }
    }
    return out;
}

}  // namespace Extensions::Detail
