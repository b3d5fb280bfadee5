#include "engine/platform/json.h"

#include <string>
#include <vector>

#include "compat/charconv.h"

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
    auto written = compat::to_chars(buffer, buffer + sizeof buffer, f);
    double out = f;
    compat::from_chars(buffer, written.ptr, out);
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
    // Tracks where the parser is, so that a failure names the field, and refuses nesting deep
    // enough that writing, copying or comparing the value would exhaust the stack.
    struct Frame {
        bool array;
        std::string name;  // the field's dotted path
        std::size_t count = 0;
        std::string key;
    };
    std::vector<Frame> frames;
    auto childPath = [&]() -> std::string {
        if (frames.empty()) return {};
        Frame& top = frames.back();
        if (top.array) return json_detail::Element(top.name, top.count);
        return json_detail::Member(top.name, top.key.c_str());
    };
    auto onEvent = [&](int depth, JsonValue::parse_event_t event, JsonValue& parsed) {
        using E = JsonValue::parse_event_t;
        switch (event) {
            case E::object_start:
            case E::array_start: {
                if (depth >= kMaxDepth)
                    throw JsonException("JSON text is nested too deeply: more than " +
                                            std::to_string(kMaxDepth) + " levels.",
                                        childPath());
                std::string path = childPath();
                frames.push_back({event == E::array_start, std::move(path)});
                break;
            }
            case E::object_end:
            case E::array_end:
                if (!frames.empty()) frames.pop_back();
                if (!frames.empty()) ++frames.back().count;
                break;
            case E::key:
                if (!frames.empty() && parsed.is_string())
                    frames.back().key = parsed.get_ref<const std::string&>();
                break;
            case E::value:
                if (!frames.empty()) ++frames.back().count;
                break;
        }
        return true;
    };
    try {
        return JsonValue::parse(text.begin(), text.end(), onEvent);
    } catch (const JsonValue::exception& error) {
        // Syntax errors, and numbers beyond a double (out_of_range.406), and anything else the
        // library raises. Drop its "[json.exception.parse_error.101] " tag; keep position and
        // cause.
        std::string detail = error.what();
        auto tagEnd = detail.find("] ");
        if (tagEnd != std::string::npos) detail.erase(0, tagEnd + 2);
        std::string field = childPath();
        if (!field.empty()) detail += " (at field '" + field + "')";
        throw JsonException("JSON text is not valid: " + detail, field);
    }
}

std::string Write(const JsonValue& value) {
    return value.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

}  // namespace Json
}  // namespace engine
