/*
 * Encodes pixel buffers as PNG and reads them back with a separate test decoder, then saves to
 * disk to check folder creation and error reporting. SavePng returns false on failure and puts the
 * reason in the optional string.
 */
#include "engine/render/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/png_reader.h"
#include "support/temp_dir.h"

using namespace engine;

TEST(PngWriterTest, WritesPixelsThatReadBackExactly) {
    PixelBuffer pixels(37, 5, {0.2f, 0.4f, 0.6f, 1});
    // x * 7 reaches 36 * 7 = 252, so it still fits a byte. Alpha varies too, so colours altered by
    // low or zero alpha would show up.
    for (int x = 0; x < 37; ++x) pixels.Set(x, 2, {std::uint8_t(x * 7), 255, 0, std::uint8_t(x)});
    pixels.Set(36, 4, {1, 2, 3, 4});
    const testpng::Image back = testpng::Decode(EncodePng(pixels));
    ASSERT_EQ(back.width, 37);
    ASSERT_EQ(back.height, 5);
    EXPECT_EQ(back.rgba, pixels.data());
}

TEST(PngWriterTest, MakesFoldersAndReportsWhatCannotBeWritten) {
    test_support::TempDir dir;
    const std::filesystem::path root(dir.path());
    const auto path = root / "a" / "b" / "shot.png";
    ASSERT_TRUE(SavePng(PixelBuffer(4, 4), path.string()));
    EXPECT_EQ(testpng::Load(path.string()).width, 4);
    // After a successful save no file with the ".partial" suffix may remain beside the image.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".partial"));

    std::string error;
    EXPECT_FALSE(SavePng(PixelBuffer(), (root / "x.png").string(), &error));
    EXPECT_EQ(error, "the image is empty");
    // A folder where the file should go: nothing is written and the reason is given.
    std::filesystem::create_directories(root / "taken.png");
    EXPECT_FALSE(SavePng(PixelBuffer(2, 2), (root / "taken.png").string(), &error));
    EXPECT_FALSE(error.empty());
}
