/*
 * Checks how registered fields of an object turn into text lines. Two registrations run while
 * namespace constants are initialised, so the type registry is filled before a test looks anything
 * up. DumpField renders one field, and Dump joins the lines for a whole object in registration
 * order. The fixture sets the invariant culture before each of its tests and resets it afterwards,
 * because the decimal separator in the expected text follows the current culture.
 */
#include "extensions/reflection/object_extensions.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/errors.h"
#include "engine/runtime/culture.h"
#include "engine/runtime/text_encoding.h"
#include "extensions/collections/read_only_attribute.h"
#include "extensions/reflection/type_registry.h"

namespace game {

enum class Mode { A, B };

// Holds one member per value kind the dump has to tell apart. The expected lines spell out these
// defaults, so a changed default needs a changed row in the table below.
struct Sample {
    int count = 5;
    static float speed;
    std::uint8_t level = 7;
    // Too large for 32 bits, so a read through a narrower type would print a different number.
    long long big = 9000000000LL;
    double ratio = 0.25;
    std::u16string title = u"Hi";
    // Non-ASCII letters given as UTF-8 bytes. Dump returns UTF-16, so the text has to survive the
    // conversion there and back.
    std::string utf8Title = "Gr\xC3\xBC\xC3\x9F";
    bool flag = true;
    std::any boxed = 42;
    std::any nothing;
    Mode mode = Mode::B;
    std::vector<int> items;
    std::vector<std::u16string> names{u"a", u"b"};
    // A null pointer to a list prints null, while an empty list held by value prints [].
    std::shared_ptr<std::vector<int>> missingList;
    std::int16_t small = 3;
    const char16_t* missingText = nullptr;
    char16_t letter = u'x';
    float negative = -2.0f;
};
// The static member needs this definition outside the struct, since registering it takes its
// address.
float Sample::speed = 1.5f;

// The virtual destructor makes the type polymorphic. Without a virtual member, a Base reference
// could not reveal at run time that it refers to a Derived.
struct Base {
    virtual ~Base() = default;
    int id = 1;
};
struct Derived : Base {
    float weight = 2.25f;
};

struct Plain {
    int value = 0;
};

}  // namespace game

namespace {

using Extensions::MemberAccess;
using Extensions::TypeRegistry;
using game::Sample;
namespace OE = Extensions::ObjectExtensions;

// The chain runs as the initialiser of a constant, before the tests start. The order of the calls
// is the order of the dumped lines, so count comes first and speed second. The last entry reads
// through a function that throws, to show that a failed read gives an empty line and no exception.
const bool kSampleRegistered =
    TypeRegistry::Register<Sample>("Game.Sample")
        .Field("count", &Sample::count, MemberAccess::Private)
        .StaticField("speed", &Sample::speed, MemberAccess::Public)
        .Field("level", &Sample::level, MemberAccess::Public)
        .Field("big", &Sample::big, MemberAccess::Protected)
        .Field("ratio", &Sample::ratio, MemberAccess::Public)
        .Field("title", &Sample::title, MemberAccess::Public)
        .Field("utf8Title", &Sample::utf8Title, MemberAccess::Internal)
        .Field("flag", &Sample::flag, MemberAccess::Public)
        .Field("boxed", &Sample::boxed, MemberAccess::Public)
        .Field("nothing", &Sample::nothing, MemberAccess::Public)
        .Field("mode", &Sample::mode, MemberAccess::Public)
        .Field("items", &Sample::items, MemberAccess::Public)
        .Field("names", &Sample::names, MemberAccess::Private)
        .Field("missingList", &Sample::missingList, MemberAccess::Private)
        .Field("small", &Sample::small, MemberAccess::Public)
        .Field("missingText", &Sample::missingText, MemberAccess::Public)
        .Field("letter", &Sample::letter, MemberAccess::Public)
        .Field("negative", &Sample::negative, MemberAccess::Public,
               {Extensions::ReadOnlyAttribute(true)})
        .FieldRead<int>(
            "broken", [](const Sample&) -> int { throw std::runtime_error("cannot read"); },
            MemberAccess::Private);

// The inherited id is listed here through a pointer to the Base member; Base itself is not
// registered in this file.
const bool kDerivedRegistered = TypeRegistry::Register<game::Derived>("Game.Derived")
                                    .Field("id", &game::Base::id, MemberAccess::Public)
                                    .Field("weight", &game::Derived::weight, MemberAccess::Private);

class ObjectExtensionsTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Culture::SetCurrent(engine::Culture::Invariant()); }
    // The culture is shared state, so without this reset the German one would leak into later
    // tests.
    void TearDown() override { engine::Culture::ResetCurrent(); }
};

// Lets the UTF-16 results be compared with the narrow literals in the tests.
std::string Utf8(const std::u16string& s) {
    return engine::ToUtf8(s);
}

TEST_F(ObjectExtensionsTest, FieldLinesByValueKind) {
    ASSERT_TRUE(kSampleRegistered);
    const Sample sample;
    const Extensions::TypeInfo& info = *TypeRegistry::Find<Sample>();
    struct Case {
        const char* field;
        const char* line;
    };
    // Protected and internal members are both printed as private, as big and utf8Title show.
    // Floating point values get three decimals, and only float carries the f suffix: 1.5f gives
    // 1.500f, 0.25 gives 0.250. A boxed value prints under the type it holds. Lists print empty
    // brackets whatever they contain, since names holds two strings. An empty string marks a kind
    // that yields no text.
    const Case cases[] = {
        {"count", "private int count = 5"},
        {"speed", "public static float speed = 1.500f"},
        {"level", "public byte level = 7"},
        {"big", "private long big = 9000000000L"},
        {"ratio", "public double ratio = 0.250"},
        {"title", "public string title = \"Hi\""},
        {"utf8Title", "private string utf8Title = \"Gr\xC3\xBC\xC3\x9F\""},
        {"flag", ""},                        // truth value
        {"boxed", "public int boxed = 42"},  // a general object holding an int
        {"nothing", "public System.Object nothing = null"},
        {"mode", ""},  // enumeration value
        {"items", "public System.Collections.Generic.List`1[System.Int32] items = []"},
        {"names", "private System.Collections.Generic.List`1[System.String] names = []"},
        {"missingList",
         "private System.Collections.Generic.List`1[System.Int32] missingList = null"},
        {"small", ""},  // other integer width
        {"missingText", "public System.String missingText = null"},
        {"letter", ""},  // character
        {"negative", "public float negative = -2.000f"},
        {"broken", ""},  // reading fails
    };
    // Catches a field that was registered without a row in the table, which the loop alone would
    // not notice.
    ASSERT_EQ(info.fields.size(), std::size(cases));
    for (const auto& c : cases) {
        const Extensions::FieldInfo* field = info.FindField(c.field);
        // Must stop the test here, because the next line dereferences the pointer.
        ASSERT_NE(field, nullptr) << c.field;
        EXPECT_EQ(Utf8(OE::DumpField(sample, *field)), c.line) << c.field;
    }
    EXPECT_TRUE(info.FindField("negative")
                    ->GetAnnotation<Extensions::ReadOnlyAttribute>()
                    ->OnlyInPlayMode());
}

TEST_F(ObjectExtensionsTest, DumpListsEveryFieldLineWithItsLineEnd) {
    Sample sample;
    sample.count = 12;
    const std::string dump = Utf8(OE::Dump(sample));
    // The inner find locates the first line end and the outer one the second; adding 1 keeps that
    // line end, so exactly the first two lines are compared.
    EXPECT_EQ(dump.substr(0, dump.find('\n', dump.find('\n') + 1) + 1),
              "private int count = 12\npublic static float speed = 1.500f\n");
    // One line per field, empty lines included.
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'),
              static_cast<long>(TypeRegistry::Find<Sample>()->fields.size()));
    // The line ends on both sides make this match a whole line and not part of a longer one.
    EXPECT_NE(dump.find("\npublic byte level = 7\n"), std::string::npos);
    // The truth value's line is empty; its line end stays.
    EXPECT_NE(dump.find("\xC3\x9F\"\n\npublic int boxed = 42\n"), std::string::npos);
    // The second argument is a level with a cut-off: 4 still gives the full text, 5 gives none.
    EXPECT_EQ(Utf8(OE::Dump(sample, 4)), dump);
    EXPECT_EQ(OE::Dump(sample, 5), u"");
    EXPECT_EQ(Utf8(OE::Dump(&sample, 0)), dump);
}

TEST_F(ObjectExtensionsTest, RunTimeTypeDecidesTheFields) {
    ASSERT_TRUE(kDerivedRegistered);
    game::Derived derived;
    // The static type is Base, yet the weight line must appear, so the lookup has to use the
    // run-time type.
    const game::Base& asBase = derived;
    EXPECT_EQ(Utf8(OE::Dump(asBase)), "public int id = 1\nprivate float weight = 2.250f\n");
    auto shared = std::make_shared<game::Derived>();
    EXPECT_EQ(Utf8(OE::Dump(shared)), "public int id = 1\nprivate float weight = 2.250f\n");
}

TEST_F(ObjectExtensionsTest, MissingAndUnregisteredObjects) {
    const Sample* missing = nullptr;
    EXPECT_THROW((void)OE::Dump(missing), engine::MissingObjectException);
    EXPECT_EQ(OE::Dump(missing, 5), u"");  // the level is checked first
    EXPECT_THROW((void)OE::Dump(std::shared_ptr<Sample>()), engine::MissingObjectException);
    // A type that registers no fields has nothing to list.
    EXPECT_EQ(OE::Dump(game::Plain{}), u"");
    // Without an object only static fields can be read.
    const auto& info = *TypeRegistry::Find<Sample>();
    EXPECT_EQ(Utf8(OE::DumpField(missing, *info.FindField("speed"))),
              "public static float speed = 1.500f");
    // An instance field without an object gives an empty string, not the exception that Dump
    // throws.
    EXPECT_EQ(OE::DumpField(missing, *info.FindField("count")), u"");
}

TEST_F(ObjectExtensionsTest, NumbersUseTheCurrentCulture) {
    const auto german = engine::Culture::TryFromName("de-DE");
    // Culture data depends on the platform, so its absence skips the test and does not fail it.
    if (!german) GTEST_SKIP() << "no German culture data";
    engine::Culture::SetCurrent(*german);
    Sample sample;
    const auto& info = *TypeRegistry::Find<Sample>();
    EXPECT_EQ(Utf8(OE::DumpField(sample, *info.FindField("speed"))),
              "public static float speed = 1,500f");
    EXPECT_EQ(Utf8(OE::DumpField(sample, *info.FindField("ratio"))), "public double ratio = 0,250");
}

TEST(TypeRegistryTest, AnAnnotationStandsAtMostOnce) {
    struct Twice {
        int x = 0;
    };
    // The two annotations differ in their argument but share a type, so the type alone decides
    // what counts as a duplicate.
    EXPECT_THROW((void)TypeRegistry::Register<Twice>("Tests.Twice")
                     .Field("x", &Twice::x, MemberAccess::Public,
                            {Extensions::ReadOnlyAttribute(), Extensions::ReadOnlyAttribute(true)}),
                 engine::InvalidOperationException);
}

}  // namespace
