#include "engine/platform/prefs_file.h"

#include <cmath>
#include <limits>

namespace engine::PrefsFile {
namespace {

// The order matters: Parse reads index 0 as integers, 1 as floats and 2 as strings.
constexpr const char* kSections[] = {"ints", "floats", "strings"};

[[noreturn]] void Refuse(const std::string& field, const std::string& what) {
    throw JsonException("JSON field '" + field + "' " + what + ".", field);
}

// Text is accepted only in the three exact spellings that Write produces for non-finite floats;
// even "1.5" in quotes is refused.
float ReadFloat(const std::string& field, const JsonValue& value) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (text == "Infinity") return std::numeric_limits<float>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
        Refuse(field, "is the text " + Json::Write(value) + ", not a number");
    }
    float v = 0;
    Json::FromValue(value, v, field);
    // The text "NaN" has already returned above, so a NaN at this point stands for a JSON null.
    if (std::isnan(v)) Refuse(field, "is null, not a number");
    return v;
}

}  // namespace

PrefsContent Parse(std::string_view text) {
    JsonValue root = Json::Parse(text);
    if (!root.is_object()) throw JsonException("JSON text does not hold a JSON object.");
    PrefsContent content;
    for (int section = 0; section < 3; ++section) {
        const char* name = kSections[section];
        auto found = root.find(name);
        if (found == root.end()) continue;
        if (!found->is_object()) Refuse(name, "is not an object");
        for (const auto& [key, value] : found->items()) {
            const std::string field = std::string(name) + "." + key;
            PrefValue read;
            if (section == 0) {
                int v = 0;
                Json::FromValue(value, v, field);
                read = v;
            } else if (section == 1) {
                read = ReadFloat(field, value);
            } else {
                std::string v;
                Json::FromValue(value, v, field);
                read = std::move(v);
            }
            if (!content.values.emplace(key, std::move(read)).second)
                Refuse(field, "names a key stored twice");
        }
    }
    // The rest, in its order: the root less the three sections (its keys are distinct already).
    for (const char* name : kSections) root.erase(name);
    content.otherMembers = std::move(root);
    return content;
}

std::string Write(const PrefsContent& content) {
    JsonValue ints = JsonValue::object();
    JsonValue floats = JsonValue::object();
    JsonValue strings = JsonValue::object();
    // Keys come sorted and distinct from the map, so members are appended without a search.
    for (const auto& [key, value] : content.values) {
        if (const int* i = std::get_if<int>(&value)) {
            Json::AppendMember(ints, key, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            if (std::isnan(*f))
                Json::AppendMember(floats, key, "NaN");
            else if (std::isinf(*f))
                Json::AppendMember(floats, key, *f > 0 ? "Infinity" : "-Infinity");
            else
                Json::AppendMember(floats, key, Json::ToValue(*f));
        } else {
            Json::AppendMember(strings, key, std::get<std::string>(value));
        }
    }
    JsonValue root = JsonValue::object();
    Json::AppendMember(root, "ints", std::move(ints));
    Json::AppendMember(root, "floats", std::move(floats));
    Json::AppendMember(root, "strings", std::move(strings));
    for (const auto& [key, value] : content.otherMembers.items()) {
        // Another build's member of the same name as a section would make the key twice.
        bool ours = false;
        for (const char* name : kSections) ours = ours || key == name;
        if (!ours) Json::AppendMember(root, key, value);
    }
    return Json::Write(root);
}

}  // namespace engine::PrefsFile
