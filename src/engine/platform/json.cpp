#include "engine/platform/json.h"

#include <charconv>

namespace engine {
namespace json_detail {
namespace {

std::string Describe(const JsonValue& value) {
    switch (value.type()) {
        case JsonValue::value_t::null:
            return "null";
        case JsonValue::value_t::object:
            return "an object";
        case JsonValue::value_t::array:
            return "an array";
        case JsonValue::value_t::string:
            return "a string";
        case JsonValue::value_t::boolean:
            return "a boolean";
        case JsonValue::value_t::number_integer:
        case JsonValue::value_t::number_unsigned:
            return "an integer";
        case JsonValue::value_t::number_float:
            return "a number with a fraction";
        default:
            return "an unsupported value";
    }
}

std::string Subject(const std::string& field) {
    return field.empty() ? std::string("JSON text") : "JSON field '" + field + "'";
}

}  // namespace

void ThrowWrongType(const std::string& field, const char* expected, const JsonValue& found) {
    throw JsonException(Subject(field) + " has the wrong type: expected " + expected + ", found " +
                            Describe(found) + ".",
                        field);
}

void ThrowOutOfRange(const std::string& field, const JsonValue& found, const char* target) {
    throw JsonException(
        Subject(field) + " is out of range: " + found.dump() + " does not fit in " + target + ".",
        field);
}

std::string Member(const std::string& field, const char* name) {
    return field.empty() ? std::string(name) : field + "." + name;
}

std::string Element(const std::string& field, std::size_t index) {
    return field + "[" + std::to_string(index) + "]";
}

double ShortestFloat(float f) {
    char buffer[32];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, f);
    double out = f;
    std::from_chars(buffer, written.ptr, out);
    return out;
}

bool IsBlankOrNull(std::string_view text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return true;
    auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1) == "null";
}

}  // namespace json_detail

namespace Json {

JsonValue Parse(std::string_view text) {
    try {
        return JsonValue::parse(text.begin(), text.end());
    } catch (const JsonValue::parse_error& error) {
        // Drop the library's "[json.exception.parse_error.101] " tag; keep its position and cause.
        std::string detail = error.what();
        auto tagEnd = detail.find("] ");
        if (tagEnd != std::string::npos) detail.erase(0, tagEnd + 2);
        throw JsonException("JSON text is not valid: " + detail);
    }
}

std::string Write(const JsonValue& value) {
    return value.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

}  // namespace Json
}  // namespace engine
