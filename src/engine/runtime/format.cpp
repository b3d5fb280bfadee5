/*
 * Fills the placeholders of a composite format with the text of arguments. The UTF-16 FormatList
 * does the work: it scans the format once from left to right, copies literal text, parses each
 * placeholder and asks the argument it names for its text, which it then pads. FormatArg::Format
 * passes a value to the number, date or time-span formatter by its stored type, or returns plain
 * text. The UTF-8 overloads convert to UTF-16, run the same code and convert the result back, so
 * both forms share their rules and errors.
 */
#include "engine/runtime/format.h"

#include "engine/errors.h"
#include "engine/runtime/date_time_format.h"
#include "engine/runtime/number_format.h"
#include "engine/runtime/text_encoding.h"

namespace engine {

namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the "
    "argument list.";
// Indexes and alignments must stay below this, as on the platform.
constexpr int kLimit = 1'000'000;

// ASCII digits only, so digits of other scripts are refused in an index or alignment.
bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

FormatArg FormatArg::Text(std::u16string text) {
    FormatArg arg;
    arg.type_ = Type::Owned;
    arg.owned_ = std::move(text);
    return arg;
}

// Converts first, so the argument owns its UTF-16 text and keeps no view of the caller's bytes.
FormatArg FormatArg::Text(std::string_view utf8) {
    return Text(ToUtf16(utf8));
}

// Render calls this for objects whose ToString() gives UTF-8.
std::u16string FormatArg::ToText(const std::string& utf8) {
    return ToUtf16(utf8);
}

std::u16string FormatArg::Format(std::u16string_view format, const Culture& culture) const {
    switch (type_) {
        case Type::Null:
            return {};
        case Type::Signed: {
            // The magnitude comes from an unsigned subtraction because the smallest 64-bit value
            // has no positive counterpart: -9223372036854775808 gives 9223372036854775808 without
            // signed overflow.
            const bool negative = signed_ < 0;
            const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(signed_)
                                                     : static_cast<std::uint64_t>(signed_);
            return detail::FormatInteger(magnitude, negative, width_, format, culture);
        }
        case Type::Unsigned:
            return detail::FormatInteger(unsigned_, false, width_, format, culture);
        case Type::Single:
            return detail::FormatSingle(single_, format, culture);
        case Type::Double:
            return detail::FormatDouble(double_, format, culture);
        case Type::Bool:
            return bool_ ? u"True" : u"False";
        case Type::Char:
            return std::u16string(1, char_);
        case Type::Utf8:
            return ToUtf16(utf8_);
        case Type::Utf16:
            return std::u16string(utf16_);
        case Type::Owned:
            return owned_;
        case Type::Date:
            // A date keeps its ticks in signed_ and its kind in width_, the field that holds the
            // byte count of an integer.
            return detail::FormatDateTime(DateTime(signed_, static_cast<DateTimeKind>(width_)),
                                          format, culture);
        case Type::Span:
            return detail::FormatTimeSpan(TimeSpan(signed_), format, culture);
        case Type::Object:
            // render_ was set together with object_ for the object's own type. The object is only
            // borrowed, so it must still exist here.
            return render_(object_, format, culture);
    }
    return {};
}

std::u16string FormatList(const Culture& culture, std::u16string_view format,
                          std::span<const FormatArg> args) {
    std::u16string out;
    // The 16 units per argument are only a guess that saves reallocations; longer results still
    // grow.
    out.reserve(format.size() + 16 * args.size());
    const std::size_t len = format.size();
    std::size_t pos = 0;
    while (true) {
        // Literal text up to the next placeholder.
        while (pos < len) {
            const char16_t ch = format[pos];
            // A closing brace in literal text must be doubled; a single one is an error.
            if (ch == u'}') {
                if (pos + 1 < len && format[pos + 1] == u'}') {
                    out += u'}';
                    pos += 2;
                    continue;
                }
                throw FormatException(kBadFormat);
            }
            if (ch == u'{') {
                if (pos + 1 < len && format[pos + 1] == u'{') {
                    out += u'{';
                    pos += 2;
                    continue;
                }
                break;
            }
            out += ch;
            ++pos;
        }
        // The literal loop stops either at the end of the format or with pos on an opening brace.
        if (pos >= len) break;

        // "{" index [spaces] ["," [spaces] ["-"] width [spaces]] [":" format] "}"
        ++pos;
        // A digit must follow the brace at once, so "{}" and "{ 0}" are errors.
        if (pos >= len || !IsDigit(format[pos])) throw FormatException(kBadFormat);
        int index = 0;
        while (pos < len && IsDigit(format[pos])) {
            index = index * 10 + (format[pos++] - u'0');
            // Tested after each digit, so index is at most 999,999 before the next multiplication
            // and cannot overflow an int.
            if (index >= kLimit) throw FormatException(kBadFormat);
        }
        while (pos < len && format[pos] == u' ') ++pos;
        int width = 0;
        bool leftAlign = false;
        if (pos < len && format[pos] == u',') {
            ++pos;
            while (pos < len && format[pos] == u' ') ++pos;
            if (pos < len && format[pos] == u'-') {
                leftAlign = true;
                ++pos;
            }
            if (pos >= len || !IsDigit(format[pos])) throw FormatException(kBadFormat);
            while (pos < len && IsDigit(format[pos])) {
                width = width * 10 + (format[pos++] - u'0');
                if (width >= kLimit) throw FormatException(kBadFormat);
            }
            while (pos < len && format[pos] == u' ') ++pos;
        }
        // A format cut off as in "{0" ends here; past this check format[pos] exists.
        if (pos >= len) throw FormatException(kBadFormat);
        std::u16string_view itemFormat;
        if (format[pos] == u':') {
            // "{0:}" yields an empty item format, the same as "{0}".
            const std::size_t start = ++pos;
            while (true) {
                if (pos >= len) throw FormatException(kBadFormat);
                const char16_t ch = format[pos];
                if (ch == u'}') break;
                // Braces inside a placeholder's format are not allowed.
                if (ch == u'{') throw FormatException(kBadFormat);
                ++pos;
            }
            itemFormat = format.substr(start, pos - start);
        } else if (format[pos] != u'}') {
            throw FormatException(kBadFormat);
        }
        ++pos;
        // Tested once the whole placeholder has parsed, so a syntax error in it is reported before
        // a bad index.
        if (static_cast<std::size_t>(index) >= args.size()) throw FormatException(kBadIndex);

        const std::u16string text =
            args[static_cast<std::size_t>(index)].Format(itemFormat, culture);
        // Text longer than the width is kept whole. With "{0,-4}" the value 7 becomes "7" and
        // three blanks; with "{0,4}" the blanks come first.
        const std::size_t padding = static_cast<std::size_t>(width) > text.size()
                                        ? static_cast<std::size_t>(width) - text.size()
                                        : 0;
        if (!leftAlign) out.append(padding, u' ');
        out += text;
        if (leftAlign) out.append(padding, u' ');
    }
    return out;
}

std::string FormatList(const Culture& culture, std::string_view format,
                       std::span<const FormatArg> args) {
    // The temporary UTF-16 text lives until the full expression ends, so the view stays valid
    // during the call.
    return ToUtf8(FormatList(culture, std::u16string_view(ToUtf16(format)), args));
}

std::u16string ToString(const FormatArg& value, std::u16string_view format,
                        const Culture& culture) {
    return value.Format(format, culture);
}
std::string ToString(const FormatArg& value, std::string_view format, const Culture& culture) {
    return ToUtf8(value.Format(ToUtf16(format), culture));
}
std::u16string ToString(const FormatArg& value, std::u16string_view format) {
    return value.Format(format, Culture::Current());
}
std::string ToString(const FormatArg& value, std::string_view format) {
    return ToUtf8(value.Format(ToUtf16(format), Culture::Current()));
}

}  // namespace engine
