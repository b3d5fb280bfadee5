#include "engine/platform/json.h"

#include <optional>
#include <string>
#include <unordered_map>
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

// For 300 read into an 8-bit unsigned field "a", the text is "JSON field 'a' is out of range: 300
// does not fit in an unsigned 8-bit integer."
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
    // For "  null\n", first is 2 and last is 5, so the four characters "null" are compared. Text
    // such as "nullx" is not a match and goes on to the parser.
    return text.substr(first, last - first + 1) == "null";
}

}  // namespace json_detail

namespace Json {

namespace {

// Builds the value as the parser reads it. Members are appended in the order written; a key met
// again in the same object keeps its first place and takes the later value. Keys are looked up
// through an index per open object, so an object of n members costs n steps, not n squared as a
// search of the members for every key would.
class Builder {
  public:
    JsonValue Take() { return std::move(root_); }
    // The dotted path of the value about to be read (for messages).
    std::string ChildPath() const {
        if (open_.empty()) return {};
        const Open& top = open_.back();
        if (top.array) return json_detail::Element(top.path, top.count);
        return json_detail::Member(top.path, top.key.c_str());
    }

    bool null() { return Add(JsonValue(nullptr)) != nullptr; }
    bool boolean(bool v) { return Add(JsonValue(v)) != nullptr; }
    bool number_integer(std::int64_t v) { return Add(JsonValue(v)) != nullptr; }
    bool number_unsigned(std::uint64_t v) { return Add(JsonValue(v)) != nullptr; }
    bool number_float(double v, const std::string&) { return Add(JsonValue(v)) != nullptr; }
    bool string(std::string& v) { return Add(JsonValue(std::move(v))) != nullptr; }
    bool binary(JsonValue::binary_t& v) { return Add(JsonValue::binary(std::move(v))) != nullptr; }
    bool start_object(std::size_t) { return Start(false, JsonValue::object()); }
    bool start_array(std::size_t) { return Start(true, JsonValue::array()); }
    bool key(std::string& k) {
        open_.back().key = std::move(k);
        return true;
    }
    bool end_object() { return End(); }
    bool end_array() { return End(); }
    [[noreturn]] bool parse_error(std::size_t, const std::string&, const std::exception& error) {
        // Drop the library's "[json.exception.parse_error.101] " tag; keep position and cause.
        std::string detail = error.what();
        auto tagEnd = detail.find("] ");
        if (tagEnd != std::string::npos) detail.erase(0, tagEnd + 2);
        std::string field = ChildPath();
        if (!field.empty()) detail += " (at field '" + field + "')";
        throw JsonException("JSON text is not valid: " + detail, field);
    }

  private:
    // Small objects are searched; larger ones keep an index of their keys.
    static constexpr std::size_t kIndexFrom = 16;

    struct Open {
        bool array;
        JsonValue* value;
        std::string path;
        std::size_t count = 0;
        std::string key;
        std::unordered_map<std::string, std::size_t> index;
    };

    JsonValue* Add(JsonValue&& v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Open& top = open_.back();
        ++top.count;
        if (top.array) {
            auto& items = top.value->get_ref<JsonValue::array_t&>();
            items.push_back(std::move(v));
            return &items.back();
        }
        auto& members = top.value->get_ref<JsonValue::object_t&>();
        using Members = JsonValue::object_t::Container;
        auto& list = static_cast<Members&>(members);
        std::optional<std::size_t> at;
        if (list.size() < kIndexFrom) {
            for (std::size_t i = 0; i < list.size(); ++i)
                if (list[i].first == top.key) at = i;
        } else {
            if (top.index.empty())
                for (std::size_t i = 0; i < list.size(); ++i) top.index.emplace(list[i].first, i);
            auto found = top.index.find(top.key);
            if (found != top.index.end()) at = found->second;
        }
        if (at) {
            list[*at].second = std::move(v);
            return &list[*at].second;
        }
        if (!top.index.empty()) top.index.emplace(top.key, list.size());
        list.emplace_back(top.key, std::move(v));
        return &list.back().second;
    }

    bool Start(bool array, JsonValue&& empty) {
        if (open_.size() >= static_cast<std::size_t>(Json::kMaxDepth))
            throw JsonException("JSON text is nested too deeply: more than " +
                                    std::to_string(Json::kMaxDepth) + " levels.",
                                ChildPath());
        std::string path = ChildPath();
        JsonValue* made = Add(std::move(empty));
        open_.push_back(Open{array, made, std::move(path)});
        return true;
    }

    bool End() {
        open_.pop_back();
        return true;
    }

    JsonValue root_;
    std::vector<Open> open_;
};

}  // namespace

JsonValue Parse(std::string_view text) {
    Builder builder;
    try {
        JsonValue::sax_parse(text.begin(), text.end(), &builder);
    } catch (const JsonException&) {
        throw;
    } catch (const JsonValue::exception& error) {
        // Anything else the library raises (it reports syntax through parse_error above).
        std::string detail = error.what();
        auto tagEnd = detail.find("] ");
        if (tagEnd != std::string::npos) detail.erase(0, tagEnd + 2);
        std::string field = builder.ChildPath();
        if (!field.empty()) detail += " (at field '" + field + "')";
        throw JsonException("JSON text is not valid: " + detail, field);
    }
    return builder.Take();
}

void AppendMember(JsonValue& object, std::string key, JsonValue value) {
    using Members = JsonValue::object_t::Container;
    static_cast<Members&>(object.get_ref<JsonValue::object_t&>())
        .emplace_back(std::move(key), std::move(value));
}

std::string Write(const JsonValue& value) {
    // -1 means no line breaks or indentation, and false leaves non-ASCII characters as UTF-8. The
    // default error handler would throw on malformed UTF-8 instead of replacing it.
    return value.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

}  // namespace Json
}  // namespace engine
