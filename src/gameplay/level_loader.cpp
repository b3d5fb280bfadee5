#include "gameplay/level_loader.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "compat/charconv.h"
#include "engine/platform/files.h"
#include "engine/platform/json.h"

namespace LevelLoader {
namespace {

using json = engine::JsonValue;

// Callers rely on this not returning: Field dereferences its iterator right after the check, and
// ParseJson ends on a call to it without a return value.
[[noreturn]] void Fail(const std::string& source, const std::string& field,
                       const std::string& what) {
    if (field.empty()) throw LevelLoadError(source + ": " + what);
    throw LevelLoadError(source + ": field \"" + field + "\": " + what);
}

// A value as it stands in the file, cut short when long.
std::string Shown(const json& value) {
    // The replace handler keeps dump from throwing on invalid UTF-8, which would hide the error
    // being reported.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    // Keeps 77 bytes and adds three dots, so the result is never longer than 80.
    if (text.size() > 80) text = text.substr(0, 77) + "...";
    return text;
}

// The returned reference points into doc, which has to outlive it.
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
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // The ends 0 and 1 are allowed.
    if (!(d >= 0.0 && d <= 1.0)) Fail(source, field, "must be from 0 to 1, got " + Shown(v));
    return static_cast<float>(d);
}

// The file's bytes, if it is a regular file within limit: a link to a device or a FIFO named
// in the set is refused at once, never read without end or waited on.
std::string ReadFile(const std::string& file, std::size_t limit) {
    try {
        const engine::Bytes bytes = engine::File::ReadAllBytes(file, limit);
        return std::string(bytes.begin(), bytes.end());
    } catch (const engine::Exception& e) {
        throw LevelLoadError(file + ": cannot be read (" + e.Message() + ")");
    }
}

json ParseJson(std::string_view text, const std::string& source) {
    try {
        return engine::Json::Parse(text);
    } catch (const engine::JsonException& e) {
        std::string detail = e.Message();
        constexpr std::string_view kPrefix = "JSON text is not valid: ";
        // Fail adds its own "not valid JSON", so the parser's similar opening is cut to avoid
        // saying it twice. Searching backwards from position 0 tests only the start of the text.
        if (detail.rfind(kPrefix, 0) == 0) detail.erase(0, kPrefix.size());
        Fail(source, e.Field(), "not valid JSON: " + detail);
    }
}

// A control character (C0, DEL or C1) in UTF-8 text, as "U+0000", or empty when there is none.
std::string ControlCharacterIn(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // One past the last Unicode code point, used for "none found". Zero would not do, because
        // NUL is one of the characters looked for.
        unsigned code = 0x110000;
        if (c < 0x20 || c == 0x7F) code = c;
        // UTF-8 writes U+0080 to U+009F as C2 followed by a byte equal to the code point, so C2 85
        // gives U+0085. The length test keeps a final C2 from reading past the end.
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

// A name of a file in the level folder: no separators, no parent steps.
bool PlainFileName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name != "." && name != "..";
}

// The folder's file of that name, spelt as std::filesystem::path's "/" spells it (the name of
// messages), without building paths.
std::string InFolder(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

// The JSON the level tools write, read without building a document: flat objects and lists
// whose values are plain texts (no escapes, printable ASCII) and numbers. A reader built on it
// gives exactly what the full reading gives, or none (another shape, a value out of range, a
// damaged file), and the full reading then decides, with its messages. A start reads a hundred
// and one of these files: the document costs ten times the reading.
class PlainJson {
  protected:
    explicit PlainJson(std::string_view text) : text_(text) {}

    void Space() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' ||
                                       text_[pos_] == '\r' || text_[pos_] == '\t'))
            ++pos_;
    }
    bool Take(char c) {
        if (pos_ >= text_.size() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    // A text of printable ASCII without escapes.
    bool String(std::string_view& out) {
        if (!Take('"')) return false;
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != '"') {
            const auto c = static_cast<unsigned char>(text_[pos_]);
            if (c < 0x20 || c >= 0x7F || c == '\\') return false;
            ++pos_;
        }
        if (pos_ >= text_.size()) return false;
        out = text_.substr(start, pos_ - start);
        ++pos_;
        return true;
    }
    // The number token as JSON writes it: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    bool Token(std::string_view& out, bool& whole) {
        const std::size_t start = pos_;
        auto digits = [&] {
            const std::size_t from = pos_;
            while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
            return pos_ > from;
        };
        Take('-');
        if (pos_ < text_.size() && text_[pos_] == '0') {
            ++pos_;
        } else if (!digits()) {
            return false;
        }
        whole = true;
        if (Take('.')) {
            whole = false;
            if (!digits()) return false;
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            whole = false;
            ++pos_;
            if (!Take('+')) Take('-');
            if (!digits()) return false;
        }
        out = text_.substr(start, pos_ - start);
        return true;
    }
    bool Whole(std::int64_t& n) {
        std::string_view token;
        bool whole = false;
        if (!Token(token, whole) || !whole) return false;
        const auto [end, err] = compat::from_chars(token.data(), token.data() + token.size(), n);
        return err == std::errc() && end == token.data() + token.size();
    }
    bool Number(double& d) {
        std::string_view token;
        bool whole = false;
        if (!Token(token, whole)) return false;
        const auto [end, err] = compat::from_chars(token.data(), token.data() + token.size(), d);
        return err == std::errc() && end == token.data() + token.size();
    }
    // Another field's value, if it is a plain text, a number, true, false or null.
    bool SkipValue() {
        std::string_view skipped;
        bool whole = false;
        if (pos_ < text_.size() && text_[pos_] == '"') return String(skipped);
        for (std::string_view word : {"true", "false", "null"}) {
            if (text_.substr(pos_, word.size()) == word) {
                pos_ += word.size();
                return true;
            }
        }
        return Token(skipped, whole);
    }

    bool AtEnd() {
        Space();
        return pos_ == text_.size();
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// A level file: one flat object, every field once.
class PlainLevelReader : PlainJson {
  public:
    explicit PlainLevelReader(std::string_view text) : PlainJson(text) {}

    std::optional<LevelDefinition> Read() {
        Space();
        if (!Take('{')) return std::nullopt;
        LevelDefinition level;
        unsigned seen = 0;
        Space();
        if (Take('}')) return std::nullopt;  // no fields: the full reading names what is missing
        for (;;) {
            std::string_view key;
            if (!String(key)) return std::nullopt;
            Space();
            if (!Take(':')) return std::nullopt;
            Space();
            const int field = FieldIndex(key);
            if (field >= 0) {
                if (seen & (1u << field)) return std::nullopt;  // twice: the full reading rules
                seen |= 1u << field;
                if (!Value(field, level)) return std::nullopt;
            } else if (!SkipValue()) {
                return std::nullopt;
            }
            Space();
            if (Take(',')) {
                Space();
                continue;
            }
            if (!Take('}')) return std::nullopt;
            break;
        }
        if (!AtEnd() || seen != (1u << kFields) - 1) return std::nullopt;
        return level;
    }

  private:
    static constexpr int kFields = 6;

    static int FieldIndex(std::string_view key) {
        constexpr std::string_view kNames[kFields] = {"name",
                                                      "color",
                                                      "rowCount",
                                                      "emptyRowCount",
                                                      "blockChancePerRow",
                                                      "deadlyBlocksChancePerRow"};
        for (int i = 0; i < kFields; ++i)
            if (key == kNames[i]) return i;
        return -1;
    }

    bool Value(int field, LevelDefinition& level) {
        switch (field) {
            case 0:
            case 1: {
                std::string_view text;
                if (!String(text) || text.empty()) return false;
                if (field == 0) {
                    level.name = std::string(text);
                    return true;
                }
                const auto color = ParseBlockColor(text);
                if (!color) return false;
                level.color = *color;
                return true;
            }
            case 2:
            case 3: {
                std::int64_t n = 0;
                if (!Whole(n) || n < 0 || n > kMaxRowCount) return false;
                (field == 2 ? level.rowCount : level.emptyRowCount) = static_cast<int>(n);
                return true;
            }
            default: {
                double d = 0;
                if (!Number(d) || !(d >= 0.0 && d <= 1.0)) return false;
                (field == 4 ? level.blockChancePerRow : level.deadlyBlocksChancePerRow) =
                    static_cast<float>(d);
                return true;
            }
        }
    }
};

// A level set: {"levelDefinitions": [names...]}, other plain fields aside, the list once and
// every name a plain file name of the folder.
class PlainLevelSetReader : PlainJson {
  public:
    explicit PlainLevelSetReader(std::string_view text) : PlainJson(text) {}

    std::optional<std::vector<std::string>> Read() {
        Space();
        if (!Take('{')) return std::nullopt;
        std::optional<std::vector<std::string>> names;
        for (;;) {
            Space();
            std::string_view key;
            if (!String(key)) return std::nullopt;
            Space();
            if (!Take(':')) return std::nullopt;
            Space();
            if (key == "levelDefinitions") {
                if (names) return std::nullopt;  // twice: the full reading rules
                names = List();
                if (!names) return std::nullopt;
            } else if (!SkipValue()) {
                return std::nullopt;
            }
            Space();
            if (Take(',')) continue;
            if (!Take('}')) return std::nullopt;
            break;
        }
        if (!AtEnd() || !names || names->empty()) return std::nullopt;
        return names;
    }

  private:
    std::optional<std::vector<std::string>> List() {
        if (!Take('[')) return std::nullopt;
        std::vector<std::string> names;
        Space();
        if (Take(']')) return names;
        for (;;) {
            Space();
            std::string_view name;
            if (!String(name) || !PlainFileName(name)) return std::nullopt;
            names.emplace_back(name);
            Space();
            if (Take(',')) continue;
            if (!Take(']')) return std::nullopt;
            return names;
        }
    }
};

}  // namespace

LevelDefinition ParseLevel(std::string_view text, const std::string& source) {
    if (std::optional<LevelDefinition> plain = PlainLevelReader(text).Read()) return *plain;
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
    return ParseLevel(ReadFile(file.string(), kMaxLevelFileBytes), file.string());
}

std::vector<std::string> ParseLevelSet(std::string_view text, const std::string& source) {
    if (std::optional<std::vector<std::string>> plain = PlainLevelSetReader(text).Read())
        return std::move(*plain);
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
        if (!PlainFileName(name))
            Fail(source, field,
                 "must be a plain file name in the level folder, got " + Shown(list[i]));
        names.push_back(std::move(name));
    }
    return names;
}

LevelSet LoadLevelSet(const std::filesystem::path& folder) {
    const std::string name = folder.string();
    const std::string setFile = InFolder(name, kLevelSetFile);
    const std::vector<std::string> files =
        ParseLevelSet(ReadFile(setFile, kMaxLevelSetFileBytes), setFile);
    LevelSet set;
    set.levelDefinitions.reserve(files.size());
    for (const std::string& file : files) {
        const std::string path = InFolder(name, file);
        set.levelDefinitions.push_back(ParseLevel(ReadFile(path, kMaxLevelFileBytes), path));
    }
    return set;
}

}  // namespace LevelLoader
