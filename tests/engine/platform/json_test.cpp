#include "engine/platform/json.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace game_data {

// The values differ from the positions 0 and 1, so the output shows that the underlying number is
// written.
enum class Mode { Easy = 1, Hard = 7 };

struct Inner {
    int level = 0;
    std::string tag = "none";
    bool operator==(const Inner&) const = default;
};
// The order of this list is the order of the keys in the output, and the member names are the
// keys.
ENGINE_JSON_FIELDS(Inner, level, tag)

struct Progress {
    // Many defaults here are not zero, so a field that was left alone can be told from one that
    // was cleared.
    int points = 5;
    float ratio = 0.25f;
    double precise = 0;
    bool sound = true;
    std::string name = "player";
    std::vector<int> scores;
    std::optional<int> best;
    Mode mode = Mode::Easy;
    Inner inner;
    std::vector<Inner> history;
    std::map<std::string, float> times;
    Vector3 position;
    Color32 tint;
    std::uint8_t small = 0;
    std::int64_t big = 0;
    // Compares every member, so a round trip that loses one fails. NaN is unequal to itself, which
    // is why the NaN test looks at ratio alone.
    bool operator==(const Progress&) const = default;
};
ENGINE_JSON_FIELDS(Progress, points, ratio, precise, sound, name, scores, best, mode, inner,
                   history, times, position, tint, small, big)

class Secret {
  public:
    int Value() const { return value; }
    void Set(int v) { value = v; }

  private:
    int value = 1;
    std::string hidden = "h";
    // Stands inside the class because the fields are private; hidden has no accessor, so its value
    // can be seen only through the JSON text.
    ENGINE_JSON_FRIEND_FIELDS(Secret, value, hidden)
};

struct Base {
    int id = 0;
};
ENGINE_JSON_FIELDS(Base, id)
struct Derived : Base {
    std::string label;
};
// Lists only the new field and names the base, whose own declaration supplies id. Base fields come
// first in the output.
ENGINE_JSON_DERIVED_FIELDS(Derived, Base, label)

}  // namespace game_data

using game_data::Progress;

TEST(Json, WritesFieldsInOrderWithoutIndentation) {
    Progress p;
    p.scores = {1, 2};
    p.history = {{2, "a"}};
    // Inserted as b, a but written as a, b, because std::map keeps its keys sorted; the output
    // does not depend on insertion order.
    p.times = {{"b", 1.5f}, {"a", 0.1f}};
    // Whole floating-point values keep a decimal point (0.0), an empty optional is written as null
    // rather than left out, and Mode::Easy appears as 1.
    EXPECT_EQ(Json::ToJson(p),
              R"({"points":5,"ratio":0.25,"precise":0.0,"sound":true,"name":"player",)"
              R"("scores":[1,2],"best":null,"mode":1,"inner":{"level":0,"tag":"none"},)"
              R"("history":[{"level":2,"tag":"a"}],"times":{"a":0.1,"b":1.5},)"
              R"("position":{"x":0.0,"y":0.0,"z":0.0},"tint":{"r":0,"g":0,"b":0,"a":255},)"
              R"("small":0,"big":0})");
    EXPECT_EQ(Json::ToJson(game_data::Inner{3, "q\"é"}), R"({"level":3,"tag":"q\"é"})");
}

TEST(Json, RoundTripsEveryKindOfField) {
    Progress p;
    p.points = -12;
    p.ratio = 0.1f;
    p.precise = 1.0 / 3.0;
    p.sound = false;
    p.name = "日本 \n tab\t";
    // The last score is the largest 32-bit integer, and small below is set to the largest 8-bit
    // value, so both upper limits must survive.
    p.scores = {3, -4, 2147483647};
    p.best = 9;
    p.mode = game_data::Mode::Hard;
    p.inner = {4, "x"};
    p.history = {{1, "a"}, {2, "b"}};
    p.times = {{"k", 2.5f}};
    p.position = {1.5f, -2, 1e-7f};
    p.tint = {1, 2, 3, 4};
    p.small = 255;
    // This is -(2^53 + 1), which a double cannot hold: passing through one would give
    // -9007199254740992 and fail the comparison.
    p.big = -9007199254740993LL;
    std::string text = Json::ToJson(p);
    EXPECT_EQ(Json::FromJson<Progress>(text), p) << text;
    // Widened to double, 0.1f would print as 0.10000000149011612. The comma in the searched text
    // rules out further digits.
    EXPECT_NE(text.find("\"ratio\":0.1,"), std::string::npos) << "shortest float form: " << text;
}

TEST(Json, MissingFieldsKeepDefaultsAndUnknownOnesAreIgnored) {
    // The inner object gives only its tag, so defaults must hold per field at each level, not just
    // for whole objects.
    auto p = Json::FromJson<Progress>(R"({"points":40,"unknown":[1,{"x":2}],"inner":{"tag":"t"}})");
    EXPECT_EQ(p.points, 40);
    EXPECT_EQ(p.name, "player");
    EXPECT_FLOAT_EQ(p.ratio, 0.25f);
    EXPECT_EQ(p.inner.level, 0);
    EXPECT_EQ(p.inner.tag, "t");
    EXPECT_EQ(Json::FromJson<Progress>("{}"), Progress{});

    Progress existing;
    // Differs from the default "player", so the check below can tell a kept value from a reset
    // one.
    existing.name = "kept";
    Json::FromJsonOverwrite(R"({"points":1})", existing);
    EXPECT_EQ(existing.points, 1);
    EXPECT_EQ(existing.name, "kept");

    // Null is accepted for an optional, while for a string it is a type error, as the next test
    // shows.
    auto none = Json::FromJson<Progress>(R"({"best":null})");
    EXPECT_FALSE(none.best.has_value());
}

TEST(Json, AFieldOfTheWrongTypeIsAnErrorNamingIt) {
    struct Case {
        const char* text;
        const char* field;
        const char* message;
    };
    // Paths join members and map keys with dots and give array positions from zero, as in
    // history[1].tag. An error at the root has an empty path, and its message says "JSON text"
    // instead of naming a field. Range errors are separate from type errors: 3000000000 is an
    // integer but exceeds 2147483647, and 1e300 fits a double but not a float.
    const Case cases[] = {
        {R"({"points":"5"})", "points",
         "JSON field 'points' has the wrong type: expected an integer, found a string."},
        {R"({"points":1.5})", "points",
         "JSON field 'points' has the wrong type: expected an integer, found a number with a "
         "fraction."},
        {R"({"points":3000000000})", "points",
         "JSON field 'points' is out of range: 3000000000 does not fit in a 32-bit integer."},
        {R"({"small":-1})", "small",
         "JSON field 'small' is out of range: -1 does not fit in an unsigned 8-bit integer."},
        {R"({"sound":1})", "sound",
         "JSON field 'sound' has the wrong type: expected a boolean, found an integer."},
        {R"({"name":null})", "name",
         "JSON field 'name' has the wrong type: expected a string, found null."},
        {R"({"ratio":1e300})", "ratio",
         "JSON field 'ratio' is out of range: 1e+300 does not fit in a 32-bit float."},
        {R"({"inner":{"level":true}})", "inner.level",
         "JSON field 'inner.level' has the wrong type: expected an integer, found a boolean."},
        {R"({"history":[{"level":1},{"tag":2}]})", "history[1].tag",
         "JSON field 'history[1].tag' has the wrong type: expected a string, found an integer."},
        {R"({"scores":{"a":1}})", "scores",
         "JSON field 'scores' has the wrong type: expected an array, found an object."},
        {R"({"times":{"a":"x"}})", "times.a",
         "JSON field 'times.a' has the wrong type: expected a number, found a string."},
        {R"([1,2])", "", "JSON text has the wrong type: expected an object, found an array."},
    };
    for (const auto& c : cases) {
        try {
            Json::FromJson<Progress>(c.text);
            ADD_FAILURE() << "no exception for " << c.text;
        } catch (const JsonException& e) {
            EXPECT_EQ(e.Field(), c.field) << c.text;
            EXPECT_EQ(e.Message(), c.message) << c.text;
        }
    }
}

TEST(Json, InvalidTextIsAClearError) {
    // Empty text is an error here; only FromJsonOrNone accepts it as no value.
    for (const char* text : {"", "{", "{\"points\":}", "{} trailing", "{'a':1}", "nul"}) {
        try {
            Json::FromJson<Progress>(text);
            ADD_FAILURE() << "no exception for " << text;
        } catch (const JsonException& e) {
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix. The next check makes sure the library's own message prefix does not leak
            // through.
            EXPECT_EQ(e.Message().rfind("JSON text is not valid: ", 0), 0u) << e.Message();
            EXPECT_EQ(e.Message().find("[json.exception"), std::string::npos);
            EXPECT_STREQ(e.KindName(), "JsonException");
        }
    }
    // The error is one of the platform's argument errors, so generic handlers catch it.
    EXPECT_THROW(Json::FromJson<Progress>("{"), ArgumentException);
}

// Inputs that once escaped the reader as the library's own exceptions and ended the process.
TEST(Json, EveryFailureOfTheLibraryIsAJsonExceptionNamingTheField) {
    struct Case {
        std::string text;
        std::string field;  // where the reader stopped
    };
    const std::string deep(100000, '[');
    const Case cases[] = {
        {R"({"points":1e999})", "points"},
        {R"({"ratio":-1e400})", "ratio"},
        {R"({"inner":{"level":5},"history":[{"level":1},{"level":277e1555}]})", "history[1].level"},
        {R"({"scores":[1,2,1e309]})", "scores[2]"},
        {"1e999", ""},
        {R"({"points":})", "points"},
        {deep, ""},
        {"{\"a\":" + std::string(300, '[') + std::string(300, ']') + "}", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        try {
            Json::FromJson<Progress>(c.text);
            ADD_FAILURE() << "no exception";
        } catch (const JsonException& e) {
            EXPECT_EQ(e.Message().rfind("JSON text is ", 0), 0u) << e.Message();
            if (!c.field.empty()) {
                EXPECT_EQ(e.Field(), c.field);
                EXPECT_NE(e.Message().find("'" + c.field + "'"), std::string::npos) << e.Message();
            }
        }
    }
    // Nesting up to the limit is fine.
    const std::string nested =
        std::string(Json::kMaxDepth, '[') + std::string(Json::kMaxDepth, ']');
    EXPECT_EQ(Json::Write(Json::Parse(nested)), nested);
}

TEST(Json, EmptyTextReadsAsNone) {
    EXPECT_FALSE(Json::FromJsonOrNone<Progress>("").has_value());
    EXPECT_FALSE(Json::FromJsonOrNone<Progress>(" \n null ").has_value());
    auto p = Json::FromJsonOrNone<Progress>(R"({"points":2})");
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->points, 2);
    // Malformed text still throws, so damaged data is not mistaken for absent data.
    EXPECT_THROW(Json::FromJsonOrNone<Progress>("{x"), JsonException);
}

TEST(Json, DeclaredFieldsReachPrivateAndBaseMembers) {
    game_data::Secret s;
    s.Set(42);
    EXPECT_EQ(Json::ToJson(s), R"({"value":42,"hidden":"h"})");
    EXPECT_EQ(Json::FromJson<game_data::Secret>(R"({"value":7})").Value(), 7);

    game_data::Derived d;
    d.id = 3;
    d.label = "L";
    EXPECT_EQ(Json::ToJson(d), R"({"id":3,"label":"L"})");
    // The keys come in the opposite order to the output, so reading must go by name and not by
    // position.
    auto back = Json::FromJson<game_data::Derived>(R"({"label":"M","id":9})");
    EXPECT_EQ(back.id, 9);
    EXPECT_EQ(back.label, "M");
}

TEST(Json, NonFiniteFloatsAndMalformedTextSurviveWriting) {
    Progress p;
    p.ratio = std::numeric_limits<float>::quiet_NaN();
    std::string text = Json::ToJson(p);
    EXPECT_NE(text.find("\"ratio\":null"), std::string::npos);
    // JSON has no NaN, so it travels as null. Reading null into a float gives NaN, not the default
    // 0.25 that a missing field would keep.
    EXPECT_TRUE(std::isnan(Json::FromJson<Progress>(text).ratio));

    p.name = "bad \xFF byte";
    text = Json::ToJson(p);  // written with U+FFFD rather than failing
    EXPECT_EQ(Json::FromJson<Progress>(text).name, "bad \xEF\xBF\xBD byte");
}

// Objects small and large (past the size where the reader keeps an index of the keys) read the
// same way: members in the order written, a repeated key in its first place with its last value.
TEST(Json, ObjectsKeepTheirOrderAndARepeatedKeyItsFirstPlace) {
    for (int members : {3, 16, 17, 40, 5000}) {
        SCOPED_TRACE(members);
        // k(n-1) ... k0, then the first-written key and a middle one again with new values.
        const int first = members - 1;
        const int middle = members / 2;
        std::string text = "{";
        std::string expected = "{";
        for (int i = first; i >= 0; --i) {
            text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
            const int value = i == first ? -2 : i == middle ? -1 : i;
            expected += "\"k" + std::to_string(i) + "\":" + std::to_string(value) + (i ? "," : "}");
        }
        text += "\"k" + std::to_string(first) + "\":-2,\"k" + std::to_string(middle) + "\":-1}";
        const JsonValue value = Json::Parse(text);
        EXPECT_EQ(value.size(), static_cast<std::size_t>(members));
        EXPECT_EQ(Json::Write(value), expected);
        EXPECT_EQ(value.at("k" + std::to_string(middle)), -1);
    }
    // Nested objects have indexes of their own.
    EXPECT_EQ(Json::Write(Json::Parse(R"({"a":{"x":1,"x":2},"x":{"a":3},"a":{"y":4}})")),
              R"({"a":{"y":4},"x":{"a":3}})");
}
