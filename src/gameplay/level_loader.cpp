#include "gameplay/level_loader.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace LevelLoader {
namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& source, const std::string& field,
                       const std::string& what) {
    if (field.empty()) throw LevelLoadError(source + ": " + what);
    throw LevelLoadError(source + ": field \"" + field + "\": " + what);
}

const json& Field(const json& doc, const std::string& source, const char* field) {
    auto it = doc.find(field);
    if (it == doc.end()) Fail(source, field, "missing");
    return *it;
}

int CountField(const json& doc, const std::string& source, const char* field) {
    const json& v = Field(doc, source, field);
    if (!v.is_number_integer()) Fail(source, field, "must be a whole number, got " + v.dump());
    auto n = v.get<std::int64_t>();
    if (n < 0) Fail(source, field, "must not be negative, got " + std::to_string(n));
    if (n > 100000) Fail(source, field, "is too large, got " + std::to_string(n));
    return static_cast<int>(n);
}

float ChanceField(const json& doc, const std::string& source, const char* field) {
    const json& v = Field(doc, source, field);
    if (!v.is_number()) Fail(source, field, "must be a number from 0 to 1, got " + v.dump());
    double d = v.get<double>();
    if (!(d >= 0.0 && d <= 1.0)) Fail(source, field, "must be from 0 to 1, got " + v.dump());
    return static_cast<float>(d);
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LevelLoadError(file.string() + ": cannot be read (missing or not accessible)");
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

json ParseJson(std::string_view text, const std::string& source) {
    try {
        return json::parse(text);
    } catch (const json::exception& e) {  // a syntax error, or a number beyond a double
        Fail(source, "", std::string("not valid JSON: ") + e.what());
    }
}

}  // namespace

LevelDefinition ParseLevel(std::string_view text, const std::string& source) {
    json doc = ParseJson(text, source);
    if (!doc.is_object()) Fail(source, "", "must hold a JSON object");
    LevelDefinition level;
    const json& name = Field(doc, source, "name");
    if (!name.is_string() || name.get<std::string>().empty()) {
        Fail(source, "name", "must be a non-empty text, got " + name.dump());
    }
    level.name = name.get<std::string>();
    const json& color = Field(doc, source, "color");
    if (!color.is_string()) Fail(source, "color", "must be a colour name, got " + color.dump());
    auto parsed = ParseBlockColor(color.get<std::string>());
    if (!parsed) Fail(source, "color", "unknown colour " + color.dump());
    level.color = *parsed;
    level.rowCount = CountField(doc, source, "rowCount");
    level.emptyRowCount = CountField(doc, source, "emptyRowCount");
    level.blockChancePerRow = ChanceField(doc, source, "blockChancePerRow");
    level.deadlyBlocksChancePerRow = ChanceField(doc, source, "deadlyBlocksChancePerRow");
    return level;
}

LevelDefinition LoadLevel(const std::filesystem::path& file) {
    return ParseLevel(ReadFile(file), file.string());
}

LevelSet LoadLevelSet(const std::filesystem::path& folder) {
    std::filesystem::path setFile = folder / kLevelSetFile;
    const std::string source = setFile.string();
    json doc = ParseJson(ReadFile(setFile), source);
    if (!doc.is_object()) Fail(source, "", "must hold a JSON object");
    const json& list = Field(doc, source, "levelDefinitions");
    if (!list.is_array()) Fail(source, "levelDefinitions", "must be a list of file names");
    if (list.empty()) Fail(source, "levelDefinitions", "must name at least one level");
    LevelSet set;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string field = "levelDefinitions[" + std::to_string(i) + "]";
        if (!list[i].is_string()) Fail(source, field, "must be a file name, got " + list[i].dump());
        std::string name = list[i].get<std::string>();
        // Entries name files of this folder only: no separators, no parent steps.
        if (name.empty() || name.find('/') != std::string::npos ||
            name.find('\\') != std::string::npos || name == "." || name == "..") {
            Fail(source, field,
                 "must be a plain file name in the level folder, got \"" + name + "\"");
        }
        set.levelDefinitions.push_back(LoadLevel(folder / name));
    }
    return set;
}

}  // namespace LevelLoader
