#include "engine/runtime/text_encoding.h"

#include <gtest/gtest.h>

#include "engine/runtime/enum_registry.h"

TEST(TextEncoding, RoundTripsAndReplacesMalformedInput) {
    const std::string samples[] = {"", "plain", "café", "€ sign", "emoji 😀 pair", "日本語"};
    for (const auto& s : samples) EXPECT_EQ(engine::ToUtf8(engine::ToUtf16(s)), s);
    EXPECT_EQ(engine::ToUtf16("😀").size(), 2u);
    EXPECT_EQ(engine::ToUtf16("\xff"
                              "a"),
              u"\uFFFDa");
    EXPECT_EQ(engine::ToUtf16("\xe2\x82"), u"\uFFFD\uFFFD");
    EXPECT_EQ(engine::ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");
}

namespace {
enum class Shade { Light = 1, Dark = 4 };
struct Tag {
    int weight;
};
const bool kShadeRegistered = engine::EnumRegistry::Register<Shade>(
    "Test.Shade", {{"Light", 1, "Bright one", {Tag{3}}}, {"Dark", 4, "", {}}});
}  // namespace

TEST(EnumRegistry, FindsMembersDescriptionsAndAnnotations) {
    ASSERT_TRUE(kShadeRegistered);
    const auto* light = engine::EnumRegistry::Member(Shade::Light);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->name, "Light");
    EXPECT_EQ(light->description, "Bright one");
    ASSERT_NE(light->GetAnnotation<Tag>(), nullptr);
    EXPECT_EQ(light->GetAnnotation<Tag>()->weight, 3);
    EXPECT_EQ(engine::EnumRegistry::Member(Shade::Dark)->GetAnnotation<Tag>(), nullptr);
    EXPECT_EQ(engine::EnumRegistry::Member(static_cast<Shade>(2)), nullptr);
    EXPECT_EQ(engine::EnumRegistry::Parse<Shade>("Dark"), Shade::Dark);
    EXPECT_FALSE(engine::EnumRegistry::Parse<Shade>("dark").has_value());
}
