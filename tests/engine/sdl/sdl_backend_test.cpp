#include "engine/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/input/screen_capture.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen_effects.h"
#include "engine/render/software_rasterizer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_helpers.h"
#include "support/png_reader.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

// The backend in a 360 x 640 window on SDL's dummy driver (or the one the environment names: the
// suite also runs under a virtual X server), with a white camera backdrop and one dark label in
// the middle.
class SdlBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A window nobody sees, and no sound card needed.
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        SdlBackend::Settings settings;
        settings.width = 360;
        settings.height = 640;
        settings.vsync = false;
        settings.pace = false;
        std::string error;
        backend = SdlBackend::Create(settings, &error);
        ASSERT_NE(backend, nullptr) << error;
        backend->Attach(world);
        GameObject& cam = world.CreateObject("Camera");
        cam.AddComponent<Camera>().backgroundColor = Color::White();
        GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& go = ui::CreateUIObject(world, "Label", &canvas.transform());
        auto& rt = *go.GetComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
        rt.sizeDelta = {300, 80};
        label = &go.AddComponent<Text>();
        label->text = "Level: 1";
        label->fontSize = 40;
        label->alignment = TextAnchor::MiddleCenter;
        label->color = Color::Black();
    }
    void TearDown() override {
        if (backend) backend->Detach(world);
        world.Shutdown();
    }
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    // The picture of the next frame, saved at path and read back (empty, and a failure, if it
    // was not written).
    testpng::Image Shot(const std::string& path) {
        ScreenCapture::CaptureScreenshot(world, path);
        world.Step();
        const auto& results = world.GetSystem<ScreenCapture>().results();
        if (results.empty() || results.back().path != path || !results.back().written) {
            ADD_FAILURE() << "no picture at " << path
                          << (results.empty() ? std::string() : ": " + results.back().error);
            return {};
        }
        return testpng::Load(path);
    }

    World world;
    // Declared after world, so it is destroyed before it.
    std::unique_ptr<SdlBackend> backend;
    Text* label = nullptr;
};

// The software presenter (the dummy driver has no GL) draws text with the engine's glyphs: each
// is rendered once, and a changed label renders only the glyphs it did not have.
TEST_F(SdlBackendTest, TextIsRasterisedOnceWhileItStaysTheSame) {
    ASSERT_EQ(backend->presenter(), Presenter::Software);
    world.Step();
    const std::size_t first = backend->textsRasterised();
    EXPECT_EQ(first, 7u);  // "Level: 1": L, e, v, l, colon, space, 1
    world.Step(5);
    EXPECT_EQ(backend->textsRasterised(), first);
    label->text = "Level: 12";
    world.Step(3);
    EXPECT_EQ(backend->textsRasterised(), first + 1);
    // A size no longer drawn goes once enough frames have been drawn without it.
    label->fontSize = 20;
    for (int i = 0; i < 130; ++i) {
        label->text = "Level: " + std::to_string(i % 10);
        world.Step();
    }
    EXPECT_EQ(backend->textsCached(), 16u);  // "Level: " and the ten digits at the new size
}

// What the window shows is what a headless capture of the same frame shows: the same rasteriser
// drew the same list, into the window's surface instead of a buffer.
TEST_F(SdlBackendTest, TheSoftwareWindowShowsTheHeadlessPictureOfTheFrame) {
    ASSERT_EQ(backend->presenter(), Presenter::Software);
    GameObject& canvas = *world.Find("Canvas");
    GameObject& card = ui::CreateUIObject(world, "Card", &canvas.transform());
    auto& rt = *card.GetComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0.5f, 0.3f};
    rt.sizeDelta = {220, 120};
    card.transform().SetLocalEulerAngles({0, 0, 12});
    card.AddComponent<Image>().color = {0.9f, 0.3f, 0.1f, 0.6f};
    test_support::TempDir dir;
    world.Step();
    auto compare = [this](const testpng::Image& shot, int& tinted) {
        const PixelBuffer headless = Rasterize(BuildDrawList(world, shot.width, shot.height));
        EXPECT_EQ(shot.width, 360);
        EXPECT_EQ(shot.height, 640);
        int different = 0;
        tinted = 0;
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                const Color32 h = headless.At(x, y);
                const std::uint8_t* w = shot.At(x, y);
                different += w[0] != h.r || w[1] != h.g || w[2] != h.b || w[3] != 255;
                tinted += w[1] < 200 && w[0] > 200;  // the card over the white backdrop
            }
        }
        return different;
    };
    int tinted = 0;
    EXPECT_EQ(compare(Shot(dir / "window.png"), tinted), 0);
    EXPECT_GT(tinted, 5000);  // 110 x 60 canvas pixels
    // Only what changed is drawn again (the card moved and turned, the label's text): the
    // picture is still the whole frame's.
    card.transform().SetLocalEulerAngles({0, 0, -20});
    rt.anchoredPosition = {30, -40};
    label->text = "Level: 2";
    world.Step();
    EXPECT_EQ(compare(Shot(dir / "moved.png"), tinted), 0);
    EXPECT_GT(tinted, 5000);
}

// A resized window has a new surface: the next frame is drawn at the new size.
TEST_F(SdlBackendTest, AResizedWindowIsDrawnAtItsNewSize) {
    world.Step();
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 16 && !window; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 400, 500);
    world.Step();
    test_support::TempDir dir;
    const testpng::Image shot = Shot(dir / "resized.png");
    ASSERT_EQ(shot.width, 400);
    EXPECT_EQ(shot.height, 500);
    EXPECT_EQ(world.GetSystem<Screen>().width(), 400);
    EXPECT_EQ(shot.At(399, 499)[0], 255);  // the backdrop reaches the new corner
}

TEST_F(SdlBackendTest, AScreenshotShowsTheFrameWithItsText) {
    test_support::TempDir dir;
    const testpng::Image shot = Shot(dir / "shots/frame.png");
    ASSERT_EQ(shot.width, 360);
    ASSERT_EQ(shot.height, 640);
    EXPECT_EQ(shot.At(5, 5)[0], 255);  // the white backdrop
    int ink = 0;                       // glyph pixels in the label's box
    for (int y = 300; y < 340; ++y) {
        for (int x = 40; x < 320; ++x) ink += shot.At(x, y)[0] < 128;
    }
    EXPECT_GT(ink, 150);
}

TEST_F(SdlBackendTest, KeysFingersAndFocusReachTheInputSystem) {
    auto& input = world.GetSystem<Input>();
    SDL_Event key{};
    key.type = SDL_KEYUP;
    key.key.keysym.sym = SDLK_ESCAPE;
    // Queued events are not seen until the next Step, so the key and the finger arrive in the same
    // frame.
    Push(key);
    backend->PushFinger(SdlBackend::FingerAction::Down, {100, 200});
    world.Step();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_NEAR(input.GetTouch(0).position.x, 100, 1);
    EXPECT_NEAR(input.GetTouch(0).position.y, 200, 1);  // from the bottom, as the engine counts
    EXPECT_FALSE(input.focusLost());

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    focus.window.windowID = 1;
    Push(focus);
    world.Step();
    EXPECT_TRUE(input.focusLost());
    world.Step();
    EXPECT_FALSE(input.focusLost());  // one frame's news

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    world.Step();
    EXPECT_TRUE(backend->QuitRequested());
}

// The device, the mixer and the game controllers open only once the first frame is on the
// screen; a sound asked for in that first frame still plays, at its gain, once they are.
TEST_F(SdlBackendTest, SoundAndControllersOpenAfterTheFirstFrameAndItsSoundsStillPlay) {
    // Long enough to be still playing however slowly a loaded machine takes the first frame.
    auto clip = AudioClip::Tone("blip", 440, 10.0f);
    AudioSource::PlayClipAtPoint(world, clip, {1, 2, 0}, 0.5f);
    world.Step();
    EXPECT_EQ(backend->framesShown(), 1u);
    EXPECT_FALSE(backend->hasAudio());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER), 0u);
    int frequency = 0;
    EXPECT_EQ(Mix_QuerySpec(&frequency, nullptr, nullptr), 0);  // the mixer is not open

    world.Step();
    ASSERT_TRUE(backend->hasAudio());  // the dummy audio driver
    EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    ASSERT_EQ(Mix_Playing(-1), 1);
    int channel = -1;
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c) {
        if (Mix_Playing(c)) channel = c;
    }
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);

    // And later sounds go straight to the mixer.
    AudioSource::PlayClipAtPoint(world, clip, {0, 0, 0}, 1.0f);
    world.Step();
    EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST_F(SdlBackendTest, WithoutARumbleMotorAVibrationShakesTheView) {
    world.Step();
    Device::Vibrate();
    // The request made between frames is acted on in this step, where the shake takes the place of
    // the missing motor.
    world.Step();
    EXPECT_TRUE(world.GetSystem<ScreenEffects>().Shaking());
}

}  // namespace
