#include "gameplay/level_loader.h"

#include <cstdio>

#include "engine/platform/files.h"
#include "engine/platform/json.h"

namespace LevelLoader {
namespace {

using json = engine::JsonValue;

[[noreturn]] void Fail(const std::string& source, const std::string& field,
                       const std::string& what) {
    if (field.empty()) throw LevelLoadError(source + ": " + what);
    throw LevelLoadError(source + ": field \"" + field + "\": " + what);
}

// A value as it stands in the file, cut short when long.
std::string Shown(const json& value) {
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > 80) text = text.substr(0, 77) + "...";
    return text;
}

const json& Field(const json& doc, const std::string& source, const char* field) {
    auto it = doc.find(field);
    if (it == doc.end()) Fail(source, field, "missing");
    return *it;
}

int CountField(const json& doc, const std::string& source, const char* field) {
    const json& v = Field(doc, source, field);
    if (!v.is_number_integer()) Fail(source, field, "must be a whole number, got " + Shown(v));
    // Unsigned first: the largest integers do not fit a signed 64-bit read.
    if (v.is_number_unsigned() ? v.get<std::uint64_t>() > kMaxRowCount
                               : v.get<std::int64_t>() > kMaxRowCount)
        Fail(source, field,
             "must be at most " + std::to_string(kMaxRowCount) + ", got " + Shown(v));
    auto n = v.get<std::int64_t>();
    if (n < 0) Fail(source, field, "must not be negative, got " + std::to_string(n));
    return static_cast<int>(n);
}

float ChanceField(const json& doc, const std::string& source, const char* field) {
    const json& v = Field(doc, source, field);
    if (!v.is_number()) Fail(source, field, "must be a number from 0 to 1, got " + Shown(v));
    double d = v.get<double>();
    if (!(d >= 0.0 && d <= 1.0)) Fail(source, field, "must be from 0 to 1, got " + Shown(v));
    return static_cast<float>(d);
}

// The file's bytes, if it is a regular file within limit: a link to a device or a FIFO named
// in the set is refused at once, never read without end or waited on.
std::string ReadFile(const std::filesystem::path& file, std::size_t limit) {
    try {
        const engine::Bytes bytes = engine::File::ReadAllBytes(file.string(), limit);
        return std::string(bytes.begin(), bytes.end());
    } catch (const engine::Exception& e) {
        throw LevelLoadError(file.string() + ": cannot be read (" + e.Message() + ")");
    }
}

json ParseJson(std::string_view text, const std::string& source) {
    try {
        return engine::Json::Parse(text);
    } catch (const engine::JsonException& e) {
        std::string detail = e.Message();
        constexpr std::string_view kPrefix = "JSON text is not valid: ";
        if (detail.rfind(kPrefix, 0) == 0) detail.erase(0, kPrefix.size());
        Fail(source, e.Field(), "not valid JSON: " + detail);
    }
}

// A control character (C0, DEL or C1) in UTF-8 text, as "U+0000", or empty when there is none.
std::string ControlCharacterIn(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        unsigned code = 0x110000;
        if (c < 0x20 || c == 0x7F) code = c;
        if (c == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) code = next;
        }
        if (code == 0x110000) continue;
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", code);
        return name;
    }
    return {};
}

}  // namespace

LevelDefinition ParseLevel(std::string_view text, const std::string& source) {
    json doc = ParseJson(text, source);
    if (!doc.is_object()) Fail(source, "", "must hold a JSON object");
    LevelDefinition level;
    const json& name = Field(doc, source, "name");
    if (!name.is_string() || name.get<std::string>().empty()) {
        Fail(source, "name", "must be a non-empty text, got " + Shown(name));
    }
    level.name = name.get<std::string>();
    const json& color = Field(doc, source, "color");
    if (!color.is_string()) Fail(source, "color", "must be a colour name, got " + Shown(color));
    auto parsed = ParseBlockColor(color.get<std::string>());
    if (!parsed) Fail(source, "color", "unknown colour " + Shown(color));
    level.color = *parsed;
    level.rowCount = CountField(doc, source, "rowCount");
    level.emptyRowCount = CountField(doc, source, "emptyRowCount");
    level.blockChancePerRow = ChanceField(doc, source, "blockChancePerRow");
    level.deadlyBlocksChancePerRow = ChanceField(doc, source, "deadlyBlocksChancePerRow");
    return level;
}

LevelDefinition LoadLevel(const std::filesystem::path& file) {
    return ParseLevel(ReadFile(file, kMaxLevelFileBytes), file.string());
}

std::vector<std::string> ParseLevelSet(std::string_view text, const std::string& source) {
    json doc = ParseJson(text, source);
    if (!doc.is_object()) Fail(source, "", "must hold a JSON object");
    const json& list = Field(doc, source, "levelDefinitions");
    if (!list.is_array()) Fail(source, "levelDefinitions", "must be a list of file names");
    if (list.empty()) Fail(source, "levelDefinitions", "must name at least one level");
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string field = "levelDefinitions[" + std::to_string(i) + "]";
        if (!list[i].is_string()) Fail(source, field, "must be a file name, got " + Shown(list[i]));
        std::string name = list[i].get<std::string>();
        // A NUL would cut the name short at the system's calls, and no level file needs any
        // control character.
        if (std::string control = ControlCharacterIn(name); !control.empty())
            Fail(source, field,
                 "must not contain control characters, found " + control + " in " + Shown(list[i]));
        // Entries name files of this folder only: no separators, no parent steps.
        if (name.empty() || name.find('/') != std::string::npos ||
            name.find('\\') != std::string::npos || name == "." || name == "..") {
            Fail(source, field,
                 "must be a plain file name in the level folder, got " + Shown(list[i]));
        }
        names.push_back(std::move(name));
    }
    return names;
}

LevelSet LoadLevelSet(const std::filesystem::path& folder) {
    std::filesystem::path setFile = folder / kLevelSetFile;
    LevelSet set;
    for (const std::string& name :
         ParseLevelSet(ReadFile(setFile, kMaxLevelSetFileBytes), setFile.string()))
        set.levelDefinitions.push_back(LoadLevel(folder / name));
    return set;
}

}  // namespace LevelLoader
