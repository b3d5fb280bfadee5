#pragma once
// The platform's composite formatting: Format(culture, "{0:00000000} {1,5:F3}", args...) fills
// each placeholder "{index[,alignment][:format]}" with the text of an argument, "{{" and "}}" stand
// for braces. Numbers, dates and time spans take their format strings; other values ignore them.
// A bad composite format or an index without an argument raises FormatException with the
// platform's message; so does a bad format for a number, date or time span.
//
// Alignment pads with blanks to at least that many UTF-16 units: on the left for a positive
// alignment, on the right for a negative one.
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/runtime/culture.h"
#include "engine/runtime/date_time.h"
#include "engine/runtime/time_span.h"

namespace engine {

// A value with its own format-aware text form.
template <class T>
concept FormattableObject = requires(const T& value, std::u16string_view format,
                                     const Culture& culture) {
    { value.ToString(format, culture) } -> std::convertible_to<std::u16string>;
};

// A value with a plain text form (UTF-8 or UTF-16).
template <class T>
concept HasToString = requires(const T& value) {
    {value.ToString()};
}
&&(std::convertible_to<decltype(std::declval<const T&>().ToString()), std::string> ||
   std::convertible_to<decltype(std::declval<const T&>().ToString()), std::u16string>);

template <class T>
concept FormatIntegral = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                         !std::same_as<T, char8_t> && !std::same_as<T, char16_t> &&
                         !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;

// One argument of a composite format. It borrows strings and objects that it is given (it does
// not copy them), so build it where it is used, as Format does; Text() makes one that owns its
// text.
class FormatArg {
  public:
    enum class Type {
        Null,
        Signed,
        Unsigned,
        Single,
        Double,
        Bool,
        Char,
        Utf8,
        Utf16,
        Owned,
        Date,
        Span,
        Object
    };

    // A missing value: formats as the empty text.
    FormatArg() = default;
    FormatArg(std::nullptr_t) {}

    template <FormatIntegral T>
    FormatArg(T value) : width_(sizeof(T)) {
        if constexpr (std::is_signed_v<T>) {
            type_ = Type::Signed;
            signed_ = value;
        } else {
            type_ = Type::Unsigned;
            unsigned_ = value;
        }
    }
    FormatArg(bool value) : type_(Type::Bool), bool_(value) {}
    // A character: "char" holds one ASCII character (others show as U+FFFD).
    FormatArg(char value)
        : type_(Type::Char),
          char_(static_cast<unsigned char>(value) < 0x80 ? static_cast<char16_t>(value)
                                                         : u'\uFFFD') {}
    FormatArg(char16_t value) : type_(Type::Char), char_(value) {}
    FormatArg(float value) : type_(Type::Single), single_(value) {}
    FormatArg(double value) : type_(Type::Double), double_(value) {}
    FormatArg(long double value) : type_(Type::Double), double_(static_cast<double>(value)) {}
    // UTF-8 text; a null pointer is a missing value.
    FormatArg(const char* text) : type_(text ? Type::Utf8 : Type::Null), utf8_(text ? text : "") {}
    FormatArg(std::string_view text) : type_(Type::Utf8), utf8_(text) {}
    FormatArg(const std::string& text) : type_(Type::Utf8), utf8_(text) {}
    FormatArg(const char16_t* text)
        : type_(text ? Type::Utf16 : Type::Null), utf16_(text ? text : u"") {}
    FormatArg(std::u16string_view text) : type_(Type::Utf16), utf16_(text) {}
    FormatArg(const std::u16string& text) : type_(Type::Utf16), utf16_(text) {}
    FormatArg(DateTime value)
        : type_(Type::Date), width_(static_cast<int>(value.Kind())), signed_(value.Ticks()) {}
    FormatArg(TimeSpan value) : type_(Type::Span), signed_(value.Ticks()) {}

    // Any other value with ToString(format, culture) (format-aware) or ToString() (format ignored).
    template <class T>
    requires((FormattableObject<T> ||
              HasToString<T>)&&!std::convertible_to<const T&, std::string_view> &&
             !std::convertible_to<const T&, std::u16string_view>) FormatArg(const T& object)
        : type_(Type::Object), object_(&object), render_(&Render<T>) {}

    // An argument that owns its text.
    static FormatArg Text(std::u16string text);
    static FormatArg Text(std::string_view utf8);

    Type type() const { return type_; }

    // The argument's text for one placeholder's format ("" for the default) in the culture.
    std::u16string Format(std::u16string_view format, const Culture& culture) const;

  private:
    template <class T>
    static std::u16string Render(const void* object, std::u16string_view format,
                                 const Culture& culture) {
        const T& value = *static_cast<const T*>(object);
        if constexpr (FormattableObject<T>) {
            return value.ToString(format, culture);
        } else {
            return ToText(value.ToString());
        }
    }
    static std::u16string ToText(const std::string& utf8);
    static std::u16string ToText(std::u16string utf16) { return utf16; }

    Type type_ = Type::Null;
    // Bytes of an integer (for hexadecimal forms of negative values); the kind of a date.
    int width_ = 0;
    union {
        std::int64_t signed_ = 0;  // also the ticks of a date or time span
        std::uint64_t unsigned_;
        float single_;
        double double_;
        bool bool_;
        char16_t char_;
        const void* object_;
    };
    std::string_view utf8_;
    std::u16string_view utf16_;
    std::u16string owned_;
    std::u16string (*render_)(const void*, std::u16string_view, const Culture&) = nullptr;
};

// Composite formatting over a list of arguments.
std::u16string FormatList(const Culture& culture, std::u16string_view format,
                          std::span<const FormatArg> args);
std::string FormatList(const Culture& culture, std::string_view format,
                       std::span<const FormatArg> args);

template <class... Args>
std::string Format(const Culture& culture, std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(culture, format, list);
}
template <class... Args>
std::u16string Format(const Culture& culture, std::u16string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(culture, format, list);
}
// With the current culture.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return Format(Culture::Current(), format, args...);
}
template <class... Args>
std::u16string Format(std::u16string_view format, const Args&... args) {
    return Format(Culture::Current(), format, args...);
}

// The text of one value with a format ("F3", "X2", "0.000", "yyyy-MM-dd"; "" for the default),
// as value.ToString(format, culture) gives it on the platform.
std::u16string ToString(const FormatArg& value, std::u16string_view format, const Culture& culture);
std::string ToString(const FormatArg& value, std::string_view format, const Culture& culture);
// With the current culture.
std::u16string ToString(const FormatArg& value, std::u16string_view format);
std::string ToString(const FormatArg& value, std::string_view format);

}  // namespace engine
