// The shared JSON reader that every loader goes through, on arbitrary bytes: the only failure
// allowed is a JsonException; what it accepts writes back to a text that reads back the same;
// and it reads what the JSON library's own parser reads, to the same value (members in order, a
// repeated key in its first place with its last value), save nesting beyond the reader's limit.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/json.h"
#include "support/memory_folder.h"

namespace {

struct Inner {
    std::vector<int> values;
    std::optional<std::string> label;
    engine::JsonValue extra;
};
ENGINE_JSON_FIELDS(Inner, values, label, extra)

struct Document {
    int level = 0;
    float ratio = 0;
    double precise = 0;
    bool flag = false;
    std::string name;
    std::uint8_t small = 0;
    std::int64_t big = 0;
    std::uint64_t huge = 0;
    std::vector<Inner> items;
    std::map<std::string, double> scores;
    engine::Vector3 position;
};
ENGINE_JSON_FIELDS(Document, level, ratio, precise, flag, name, small, big, huge, items, scores,
                   position)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz_support::Check;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<engine::JsonValue> ours;
    bool tooDeep = false;
    try {
        const engine::JsonValue value = engine::Json::Parse(text);
        // Any parsed value can be written, and the writing reads back as the same value.
        const std::string written = engine::Json::Write(value);
        Check(engine::Json::Write(engine::Json::Parse(written)) == written,
              "Write/Parse round trip");
        ours = value;
    } catch (const engine::JsonException& e) {
        tooDeep = e.Message().find("nested too deeply") != std::string::npos;
    }
    // The library's parser searches an object's members for every key: kept to texts small
    // enough for that.
    if (!tooDeep && size <= (64u << 10)) {
        const engine::JsonValue theirs =
            engine::JsonValue::parse(text.begin(), text.end(), nullptr, false);
        Check(ours.has_value() == !theirs.is_discarded(), "accepts what the library accepts");
        if (ours)
            Check(*ours == theirs && engine::Json::Write(*ours) == engine::Json::Write(theirs),
                  "reads the value the library reads");
    }
    try {
        const Document doc = engine::Json::FromJson<Document>(text);
        const std::string once = engine::Json::ToJson(doc);
        const std::string twice = engine::Json::ToJson(engine::Json::FromJson<Document>(once));
        Check(once == twice, "typed round trip");
    } catch (const engine::JsonException&) {
    }
    return 0;
}
