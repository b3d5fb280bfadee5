#pragma once
// The text form of the preference store, "prefs.json":
//   {"ints":{...},"floats":{...},"strings":{...}, ...members of newer builds, kept as they are}
// Keys are sorted within each section. Kinds are kept apart so that a float never reads back as
// an integer; non-finite floats are written as "NaN", "Infinity" and "-Infinity" since JSON has
// no numbers for them. Top-level members other than the three sections are not ours to judge:
// they are read as they stand and written back unchanged.
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/platform/json.h"

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

struct PrefsContent {
    std::map<std::string, PrefValue> values;
    JsonValue otherMembers = JsonValue::object();  // in the order found
};

namespace PrefsFile {

// Raises JsonException naming the member at fault ("floats.volume") for text that is not a
// preference file: invalid JSON, a section that is not an object, a value of the wrong kind or
// out of range, a key held by two sections.
PrefsContent Parse(std::string_view text);
std::string Write(const PrefsContent& content);

}  // namespace PrefsFile
}  // namespace engine
