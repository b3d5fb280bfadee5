#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/headless/headless_backend.h"
#include "engine/input/input.h"
#include "engine/input/screen_capture.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_helpers.h"
#include "support/camera_fixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Captures the screen when F12 is released, as a development aid would.
struct CaptureOnF12 : ComponentOf<CaptureOnF12> {
    std::string path;
    int superSize = 1;
    void Update() override {
        if (world().GetSystem<Input>().GetKeyUp(KeyCode::F12))
            ScreenCapture::CaptureScreenshot(world(), path, superSize);
    }
};

// A file that cannot be opened gives an empty vector, so callers assert the size before they index
// into it.
std::vector<std::uint8_t> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Joins four bytes, highest first, as PNG stores its numbers: 00 00 02 D0 gives 720. The caller
// must make sure that at + 3 is inside the buffer.
std::uint32_t BigEndian(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) |
           (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}

class HeadlessRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("rowfall_capture_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        backend.Attach(world);
        test_support::AddOrthographicCamera(world, Color::Black(), "Main Camera").gameObject().tag =
            "MainCamera";
        for (int i = 0; i < 3; ++i) {
            blocks.push_back(&test_support::AddColoredMesh(world, "Block" + std::to_string(i),
                                                           {-3.0f + 3.0f * float(i), 0, 0},
                                                           Color::Green(), Mesh{}, "Black"));
        }
        GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& label = ui::CreateUIObject(world, "Level", &canvas.transform());
        label.AddComponent<Text>().text = "Level: 1";
        GameObject& badge = ui::CreateUIObject(world, "Badge", &canvas.transform());
        auto& rt = *badge.GetComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = {100, 1180};  // 100 px from the left, 100 from the top
        badge.AddComponent<Image>().color = Color::Red();
        capturer = &world.CreateObject("Screenshot").AddComponent<CaptureOnF12>();
    }
    void TearDown() override { fs::remove_all(dir); }

    World world;
    HeadlessBackend backend;
    fs::path dir;
    std::vector<MeshRenderer*> blocks;
    CaptureOnF12* capturer = nullptr;
};

}  // namespace

TEST_F(HeadlessRenderTest, RecordsWhatEachFrameDrew) {
    blocks[1]->SetEnabled(false);
    world.Step();
    EXPECT_EQ(backend.framesRendered(), 1);
    EXPECT_EQ(backend.lastStats().meshRenderers, 2);
    EXPECT_EQ(backend.lastStats().images, 1);
    EXPECT_EQ(backend.lastTexts(), std::vector<std::string>{"Level: 1"});
    world.Find("Canvas/Level")->GetComponent<Text>()->text = "Level: 2";
    world.Step();
    EXPECT_EQ(backend.lastTexts(), std::vector<std::string>{"Level: 2"});
    PixelBuffer now = backend.RenderFrame(world);
    EXPECT_EQ(now.At(100, 100), (Color32{255, 0, 0, 255}));
}

TEST_F(HeadlessRenderTest, F12WritesAPngOfTheFrameOnceReleased) {
    capturer->path = (dir / "Pictures" / "Screenshot_12-22-26, 2-05-09 PM.png").string();
    // Held in steps 1 to 3 and released in step 4, so the file may appear only after the fourth
    // step.
    backend.HoldKey(KeyCode::F12, 3);
    world.Step(3);
    EXPECT_FALSE(fs::exists(capturer->path));  // held, not released
    world.Step();
    ASSERT_TRUE(fs::exists(capturer->path));  // the missing folder was made
    // Kept by reference, so the size check after the later steps reads the live list.
    auto& results = world.GetSystem<ScreenCapture>().results();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].written) << results[0].error;
    auto png = ReadAll(capturer->path);
    // The 8 byte signature and the 25 byte IHDR chunk make 33. The chunk's type starts at byte 12,
    // after its 4 byte length; width follows at 16 and height at 20.
    ASSERT_GT(png.size(), 33u);
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), png.begin()));
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    EXPECT_EQ(BigEndian(png, 16), 720u);
    EXPECT_EQ(BigEndian(png, 20), 1280u);
    // What was written is the frame: the badge, a block, the background.
    const PixelBuffer& shot = backend.lastCapture();
    EXPECT_EQ(shot.At(100, 100), (Color32{255, 0, 0, 255}));
    // The middle block sits at the world origin, which the camera shows at the screen centre,
    // (360, 640). A lower bound leaves room for shading.
    EXPECT_GT(shot.At(360, 640).g, 100);
    EXPECT_EQ(shot.At(700, 1270), (Color32{0, 0, 0, 255}));
    world.Step(3);
    EXPECT_EQ(results.size(), 1u);  // one release, one file
    EXPECT_FALSE(fs::exists(capturer->path + ".partial"));
}

TEST_F(HeadlessRenderTest, CapturesReplaceOldFilesScaleUpAndReportFailures) {
    fs::create_directories(dir);
    capturer->path = (dir / "shot.png").string();
    { std::ofstream(capturer->path) << "old"; }
    capturer->superSize = 2;
    backend.PressKey(KeyCode::F12);
    // The key is down for one frame and up in the next, so two steps reach the capture.
    world.Step(2);
    auto png = ReadAll(capturer->path);
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(BigEndian(png, 16), 1440u);
    EXPECT_EQ(BigEndian(png, 20), 2560u);

    // A folder that cannot be made: the failure is reported, nothing is left behind.
    { std::ofstream(dir / "file") << "x"; }
    // The parent of this path is a regular file, so the folder cannot be created.
    capturer->path = (dir / "file" / "shot.png").string();
    capturer->superSize = 1;
    backend.PressKey(KeyCode::F12);
    world.Step(2);
    auto& results = world.GetSystem<ScreenCapture>().results();
    // Results add up over the test: entry 0 is the capture that worked, entry 1 the one that
    // failed.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[1].written);
    EXPECT_FALSE(results[1].error.empty());
    EXPECT_EQ(ReadAll(dir / "file"), std::vector<std::uint8_t>{'x'});
}

TEST_F(HeadlessRenderTest, DrawingCanBeLeftUnrecorded) {
    HeadlessBackend::Settings s;
    s.recordDraws = false;
    HeadlessBackend quiet(s);
    // From here the world steps with quiet in place of the fixture's backend, so keys must be
    // queued on quiet.
    quiet.Attach(world);
    world.Step(3);
    EXPECT_EQ(quiet.framesRendered(), 3);
    EXPECT_EQ(quiet.lastStats().meshRenderers, 0);
    capturer->path = (dir / "quiet.png").string();
    quiet.PressKey(KeyCode::F12);
    world.Step(2);
    EXPECT_TRUE(fs::exists(capturer->path));  // captures still draw
}
