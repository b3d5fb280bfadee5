#include "assembly/interface_scene.h"

#include <array>
#include <functional>
#include <string>

#include "assembly/ball_colour_tint.h"
#include "assembly/interface_animations.h"
#include "engine/animation/animator.h"
#include "engine/render/particle_look.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_helpers.h"
#include "interface/panels/gameplay_tutorial_panel.h"
#include "interface/panels/pause_panel.h"
#include "interface/panels/rate_me_panel.h"
#include "interface/panels/retry_panel.h"
#include "interface/panels/settings_panel.h"
#include "interface/panels/swipe_tutorial_panel.h"
#include "interface/panels/win_panel.h"
#include "interface/platform_dependent_image_sprite.h"

namespace assembly {
namespace {

using namespace engine;

// The interface's colours.
constexpr Color kInk{0.15f, 0.16f, 0.21f, 1};
constexpr Color kPaper{0.99f, 0.99f, 1.0f, 1};
// Frosted: the rows show through the HUD, pale enough under its labels that dark ink reads.
constexpr Color kBand{0.98f, 0.98f, 1.0f, 0.72f};
// The soft shadow under cards and buttons.
constexpr Color kShadow{0.05f, 0.06f, 0.12f, 0.28f};
constexpr Color kAccent{0.98f, 0.52f, 0.16f, 1};
constexpr Color kQuiet{0.86f, 0.88f, 0.93f, 1};
constexpr Color kBackdrop{0.05f, 0.06f, 0.1f, 0.55f};
constexpr Color kWhite{1, 1, 1, 1};

// A rectangle placed by its anchors (normalised to the parent), pivot, position and size.
struct Place {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position{0, 0};
    Vector2 size{100, 100};
};
// A box of the given size around a point offset from the parent's centre.
Place At(float x, float y, float w, float h) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {w, h}};
}
// The whole parent, less a margin.
Place Fill(float margin = 0) {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * margin, -2 * margin}};
}

GameObject& Box(World& world, Transform& parent, const std::string& name, const Place& p) {
    GameObject& go = ui::CreateUIObject(world, name, &parent);
    auto& rt = *go.GetComponent<RectTransform>();
    rt.anchorMin = p.anchorMin;
    rt.anchorMax = p.anchorMax;
    rt.pivot = p.pivot;
    rt.anchoredPosition = p.position;
    rt.sizeDelta = p.size;
    return go;
}

Image& Plate(World& world, Transform& parent, const std::string& name, const Place& p, Color color,
             bool catchesTouches = false) {
    auto& image = Box(world, parent, name, p).AddComponent<Image>();
    image.color = color;
    image.raycastTarget = catchesTouches;
    return image;
}

// A label that shrinks its text to fit its box (down to a third of its size).
Text& Label(World& world, Transform& parent, const std::string& name, const Place& p,
            const std::string& text, int size, Color color = kInk,
            TextAnchor alignment = TextAnchor::MiddleCenter, FontStyle style = FontStyle::Bold) {
    auto& label = Box(world, parent, name, p).AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.resizeTextForBestFit = true;
    label.resizeTextMaxSize = size;
    label.resizeTextMinSize = std::max(8, size / 3);
    label.color = color;
    label.alignment = alignment;
    label.fontStyle = style;
    label.raycastTarget = false;
    return label;
}

// A button: a coloured face that catches touches, with a caption.
Button& MakeButton(World& world, Transform& parent, const std::string& name, const Place& p,
                   const std::string& caption, Color face, Color ink, int textSize = 40) {
    GameObject& go = Box(world, parent, name, p);
    auto& image = go.AddComponent<Image>();
    image.color = face;
    // Rounded, lifted off what lies below by a soft shadow.
    image.cornerRadius = std::min(p.size.x, p.size.y) * 0.28f;
    image.shadowColor = kShadow;
    image.shadowDistance = 6;
    auto& button = go.AddComponent<Button>();
    button.targetGraphic = &image;
    // A press sinks the whole button, icon and label with it.
    button.pressedScale = 0.94f;
    if (!caption.empty()) Label(world, go.transform(), "Label", Fill(8), caption, textSize, ink);
    return button;
}

// The icons on the HUD's buttons, drawn from rounded plates (crisp at any size, greyed with a
// disabled control, sunk with a pressed one). Each is laid out on a box of its own, in units of
// a 64-unit icon.
Image& Disc(World& world, Transform& parent, const std::string& name, float x, float y,
            float diameter, Color color) {
    Image& disc = Plate(world, parent, name, At(x, y, diameter, diameter), color);
    disc.cornerRadius = diameter / 2;
    return disc;
}

// Pause: two rounded bars.
void PauseIcon(World& world, Transform& button, Color ink) {
    Plate(world, button, "BarLeft", At(-13, 0, 14, 42), ink).cornerRadius = 5;
    Plate(world, button, "BarRight", At(13, 0, 14, 42), ink).cornerRadius = 5;
}

// Settings: three slider tracks with their knobs set apart.
void SlidersIcon(World& world, Transform& button, const Place& box, Color ink, Color knob) {
    Transform& icon = Box(world, button, "Icon", box).transform();
    const float knobs[3] = {-14, 15, -3};
    for (int i = 0; i < 3; ++i) {
        const float y = 20.0f - 20.0f * static_cast<float>(i);
        const std::string n = std::to_string(i + 1);
        Plate(world, icon, "Track" + n, At(0, y, 64, 6), ink).cornerRadius = 3;
        Disc(world, icon, "Knob" + n, knobs[i], y, 20, ink);
        Disc(world, icon, "KnobFace" + n, knobs[i], y, 10, knob);
    }
}

// Games: a game controller, its body in the platform's colour, with a cross pad and two
// buttons. The body ("Badge") and its grips take the platform's picture.
void ControllerIcon(World& world, Transform& button, const Place& box, Color marks) {
    Transform& icon = Box(world, button, "Icon", box).transform();
    auto android = Sprite::Create("GooglePlayGames", 64, 64);
    android->color = {0.2f, 0.7f, 0.35f, 1};
    auto ios = Sprite::Create("GameCenter", 64, 64);
    ios->color = {0.55f, 0.4f, 0.9f, 1};
    auto platformPart = [&](Image& image) {
        auto& part = image.gameObject().AddComponent<PlatformDependentImageSprite>();
        part.androidSprite = android;
        part.iosSprite = ios;
    };
    platformPart(Disc(world, icon, "GripLeft", -22, -10, 30, kWhite));
    platformPart(Disc(world, icon, "GripRight", 22, -10, 30, kWhite));
    Image& body = Plate(world, icon, "Badge", At(0, 2, 80, 40), kWhite);
    body.cornerRadius = 20;
    platformPart(body);
    Plate(world, icon, "PadAcross", At(-20, 2, 20, 7), marks).cornerRadius = 2;
    Plate(world, icon, "PadDown", At(-20, 2, 7, 20), marks).cornerRadius = 2;
    Disc(world, icon, "ButtonA", 16, -3, 9, marks);
    Disc(world, icon, "ButtonB", 25, 6, 9, marks);
}

// A switch row: the caption on the left, a box on the right with a check mark shown while on.
Toggle& MakeToggle(World& world, Transform& parent, const std::string& name, float y,
                   const std::string& caption) {
    GameObject& row = Box(world, parent, name, At(0, y, 480, 90));
    Label(world, row.transform(), "Label", {{0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {-120, 0}}, caption,
          40, kInk, TextAnchor::MiddleLeft);
    Image& box = Plate(world, row.transform(), "Box",
                       {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {86, 86}}, kQuiet, true);
    box.cornerRadius = 20;
    Image& check = Plate(world, box.transform(), "Checkmark", Fill(14), kAccent);
    check.cornerRadius = 14;
    auto& toggle = row.AddComponent<Toggle>();
    toggle.targetGraphic = &box;
    toggle.graphic = &check;
    return toggle;
}

// The parts every panel template shares: a root filling the panel holder, faded by its canvas
// group and driven by the panel animator, a dimmed backdrop (which keeps touches off what lies
// below when modal), and a "Window" card with a title.
struct PanelShell {
    GameObject& root;
    Transform& window;
};

PanelShell MakeShell(World& world, const std::string& name, const std::string& title,
                     const Place& window, bool modal) {
    GameObject& root = world.CreateTemplate(name);
    auto& rt = root.AddComponent<RectTransform>();
    rt.Stretch();
    auto& group = root.AddComponent<CanvasGroup>();
    group.alpha = 0;  // the animator brings it in
    auto& animator = root.AddComponent<Animator>();
    animator.SetController(PanelController());
    // Panels come and go while the game stands still (pause, logo, tutorials).
    animator.updateMode = AnimatorUpdateMode::UnscaledTime;
    if (modal) Plate(world, root.transform(), "Backdrop", Fill(), kBackdrop, true);
    Image& card = Plate(world, root.transform(), "Window", window, kPaper, true);
    card.cornerRadius = 40;
    card.shadowColor = {0.02f, 0.03f, 0.08f, 0.4f};
    card.shadowDistance = 16;
    Label(world, card.transform(), "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-60, 90}}, title,
          56);
    return {root, card.transform()};
}

template <typename T>
T& FinishPanel(PanelShell& shell, const InterfaceOptions& options) {
    T& panel = shell.root.AddComponent<T>();
    panel.hideSound = options.panelHideSound;
    return panel;
}

// A wide button along the window's lower part, rows counted from the bottom.
Place WideButton(int rowFromBottom, float width = 440) {
    return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40.0f + 130.0f * rowFromBottom}, {width, 110}};
}

PausePanel& MakePausePanel(World& world, const InterfaceOptions& options) {
    PanelShell shell = MakeShell(world, "PausePanel", "PAUSED", At(0, 0, 600, 460), true);
    Label(world, shell.window, "Hint", At(0, 10, 520, 70), "The shaft waits for you.", 34, kInk,
          TextAnchor::MiddleCenter, FontStyle::Normal);
    auto& panel = FinishPanel<PausePanel>(shell, options);
    MakeButton(world, shell.window, "ResumeButton", WideButton(0), "RESUME", kAccent, kWhite)
        .onClick.AddPersistentListener(panel, &Panel::Hide);
    return panel;
}

SettingsPanel& MakeSettingsPanel(World& world, const InterfaceOptions& options) {
    PanelShell shell = MakeShell(world, "SettingsPanel", "SETTINGS", At(0, 0, 600, 800), true);
    Toggle& sound = MakeToggle(world, shell.window, "SoundToggle", 200, "Sound");
    Toggle& vibration = MakeToggle(world, shell.window, "VibrationToggle", 95, "Vibration");
    auto& panel = FinishPanel<SettingsPanel>(shell, options);
    panel.soundToggle = &sound;
    panel.vibrationToggle = &vibration;
    sound.onValueChanged.AddPersistentListener(panel, &SettingsPanel::OnSoundToggleValueChanged);
    vibration.onValueChanged.AddPersistentListener(panel,
                                                   &SettingsPanel::OnVibrationToggleValueChanged);
    Button& achievements = MakeButton(world, shell.window, "AchievementsButton", WideButton(2),
                                      "Achievements", kQuiet, kInk);
    achievements.onClick.AddPersistentListener(panel, &SettingsPanel::OnAchievementsButtonPressed);
    panel.achievementsButton = &achievements;
    Button& leaderboards = MakeButton(world, shell.window, "LeaderboardsButton", WideButton(1),
                                      "Leaderboards", kQuiet, kInk);
    leaderboards.onClick.AddPersistentListener(panel, &SettingsPanel::OnLeaderboardsButtonPressed);
    panel.leaderboardsButton = &leaderboards;
    MakeButton(world, shell.window, "CloseButton", WideButton(0), "CLOSE", kAccent, kWhite)
        .onClick.AddPersistentListener(panel, &Panel::Hide);
    return panel;
}

RetryPanel& MakeRetryPanel(World& world, const InterfaceOptions& options) {
    PanelShell shell = MakeShell(world, "RetryPanel", "OUCH!", At(0, 0, 600, 800), true);
    // The continue offer: a ring that runs down around the button.
    Image& ring = Plate(world, shell.window, "RepeatTimer", At(0, 90, 300, 300), kAccent);
    ring.type = ImageType::Filled;
    ring.fillMethod = FillMethod::Radial360;
    ring.fillOrigin = FillOrigin::Top;
    ring.cornerRadius = 150;  // round: it runs down round the round button
    auto& panel = FinishPanel<RetryPanel>(shell, options);
    panel.repeatImage = &ring;
    Button& repeat = MakeButton(world, shell.window, "RepeatButton", At(0, 90, 250, 250),
                                "CONTINUE\n▶ video", kPaper, kInk, 40);
    repeat.GetComponent<Image>()->cornerRadius = 125;
    repeat.onClick.AddPersistentListener(panel, &RetryPanel::OnRepeatButtonPressed);
    panel.repeatButton = &repeat;
    MakeButton(world, shell.window, "RetryButton", WideButton(0), "RESTART", kQuiet, kInk)
        .onClick.AddPersistentListener(panel, &RetryPanel::OnRetryButtonPressed);
    return panel;
}

WinPanel& MakeWinPanel(World& world, const InterfaceOptions& options) {
    PanelShell shell = MakeShell(world, "WinPanel", "LEVEL COMPLETE", At(0, 0, 600, 520), true);
    Label(world, shell.window, "Stars", At(0, 30, 400, 110), "★ ★ ★", 90, kAccent);
    auto& panel = FinishPanel<WinPanel>(shell, options);
    MakeButton(world, shell.window, "NextButton", WideButton(0), "NEXT LEVEL", kAccent, kWhite)
        .onClick.AddPersistentListener(panel, &Panel::Hide);
    return panel;
}

RateMePanel& MakeRateMePanel(World& world, const InterfaceOptions& options) {
    PanelShell shell =
        MakeShell(world, "RateMePanel", "ENJOYING ROWFALL?", At(0, 0, 640, 720), true);
    Label(world, shell.window, "Question", At(0, 170, 560, 70), "Tell us with a rating:", 36, kInk,
          TextAnchor::MiddleCenter, FontStyle::Normal);
    auto& panel = FinishPanel<RateMePanel>(shell, options);
    auto lit = Sprite::Create("StarEnabled", 96, 96);
    lit->color = kAccent;
    auto unlit = Sprite::Create("StarDisabled", 96, 96);
    unlit->color = kQuiet;
    panel.enabledStarSprite = lit;
    panel.disabledStarSprite = unlit;
    for (int i = 0; i < 5; ++i) {
        Button& star = MakeButton(world, shell.window, "Star" + std::to_string(i + 1),
                                  At(-232.0f + 116.0f * i, 60, 100, 100), "★", kWhite, kWhite, 64);
        auto& image = *star.GetComponent<Image>();
        // Unlit until pressed, so that any star pressed shows at once (an unpressed prompt
        // still rates 5).
        image.sprite = unlit;
        panel.starImages.emplace_back(&image);
        star.onClick.AddPersistentListener(panel,
                                           [i](RateMePanel& p) { p.OnStarButtonPressed(i); });
    }
    MakeButton(world, shell.window, "RateButton", WideButton(1), "RATE", kAccent, kWhite)
        .onClick.AddPersistentListener(panel, &RateMePanel::OnRateButtonPressed);
    MakeButton(world, shell.window, "CancelButton", WideButton(0), "NOT NOW", kQuiet, kInk)
        .onClick.AddPersistentListener(panel, &RateMePanel::OnCancelButtonPressed);
    return panel;
}

// The hints sit low on the screen over the shaft, without a backdrop, so the rows stay in view.
// picture draws the hint's small picture into the window (its upper middle).
template <typename T>
T& MakeTutorialPanel(World& world, const InterfaceOptions& options, const std::string& name,
                     const std::string& title, const std::string& hint,
                     const std::function<void(Transform& window)>& picture) {
    PanelShell shell = MakeShell(world, name, title,
                                 {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 120}, {620, 520}}, false);
    picture(shell.window);
    Label(world, shell.window, "Hint", At(0, -50, 560, 120), hint, 32, kInk,
          TextAnchor::MiddleCenter, FontStyle::Normal);
    auto& panel = FinishPanel<T>(shell, options);
    MakeButton(world, shell.window, "OkButton", WideButton(0, 260), "GOT IT", kAccent, kWhite)
        .onClick.AddPersistentListener(panel, &Panel::Hide);
    return panel;
}

// A graphic that shows the ball's colour while the hint is up.
void TintWithBall(Graphic& graphic, const InterfaceOptions& options, float alpha = 1) {
    if (!options.ball) return;
    auto& tint = graphic.gameObject().AddComponent<BallColourTint>();
    tint.ball = options.ball;
    tint.graphic = &graphic;
    tint.alpha = alpha;
}

// The swipe: the ball over a row, arrows either way.
void SwipePicture(World& world, Transform& window, const InterfaceOptions& options) {
    GameObject& picture = Box(world, window, "Picture", At(0, 75, 540, 120));
    Transform& p = picture.transform();
    for (int i = 0; i < 5; ++i) {
        if (i == 2) continue;  // the hole under the ball
        Plate(world, p, "Block" + std::to_string(i), At(-150.0f + 75.0f * i, -30, 66, 26),
              {0.08f, 0.08f, 0.1f, 1});
    }
    TintWithBall(Label(world, p, "Ball", At(0, 20, 60, 60), "●", 52, kAccent), options);
    Label(world, p, "Left", At(-215, 10, 70, 60), "◀", 48, kInk);
    Label(world, p, "Right", At(215, 10, 70, 60), "▶", 48, kInk);
}

// The rule that catches beginners: the ball bounces on a black block, and the block is then
// deadly in the ball's colour.
void ColourPicture(World& world, Transform& window, const InterfaceOptions& options) {
    GameObject& picture = Box(world, window, "Picture", At(0, 75, 540, 120));
    Transform& p = picture.transform();
    Plate(world, p, "BlackBlock", At(-170, -30, 130, 34), {0.08f, 0.08f, 0.1f, 1});
    TintWithBall(Label(world, p, "Ball", At(-170, 22, 60, 60), "●", 52, kAccent), options);
    Label(world, p, "Bounce", At(-110, 30, 40, 60), "↑", 40, kInk);
    Label(world, p, "Arrow", At(0, -20, 90, 60), "➜", 52, kInk);
    Image& deadly = Plate(world, p, "DeadlyBlock", At(170, -30, 130, 34), kAccent);
    TintWithBall(deadly, options);
    Label(world, deadly.transform(), "Cross", Fill(), "✖", 28, kWhite);
    Label(world, p, "Caption", At(170, 22, 200, 50), "deadly now", 26, kInk,
          TextAnchor::MiddleCenter, FontStyle::Normal);
}

void MakeHud(World& world, Transform& canvas, CanvasManager& manager, InterfaceScene& out,
             const InterfaceOptions& options) {
    GameObject& hud = Box(world, canvas, "HUD", Fill());
    Image& band = Plate(world, hud.transform(), "TopBand",
                        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 176}}, kBand);
    band.shadowColor = {0.05f, 0.06f, 0.12f, 0.12f};
    band.shadowDistance = 6;

    Button& pause = MakeButton(world, hud.transform(), "PauseButton",
                               {{0, 1}, {0, 1}, {0, 1}, {24, -22}, {88, 88}}, "", kInk, kWhite);
    PauseIcon(world, pause.transform(), kWhite);
    out.pauseButton = &pause;

    manager.pointsText =
        &Label(world, hud.transform(), "PointsText",
               {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {340, 92}}, "00000000", 60);
    manager.levelText =
        &Label(world, hud.transform(), "LevelText", {{0, 1}, {0, 1}, {0, 1}, {24, -120}, {300, 46}},
               "Level: 1", 36, kInk, TextAnchor::MiddleLeft);
    manager.progressText = &Label(world, hud.transform(), "ProgressText",
                                  {{1, 1}, {1, 1}, {1, 1}, {-66, -120}, {160, 46}}, "0", 36, kInk,
                                  TextAnchor::MiddleRight);
    Label(world, hud.transform(), "ProgressUnit", {{1, 1}, {1, 1}, {1, 1}, {-24, -120}, {40, 46}},
          "%", 36, kInk, TextAnchor::MiddleLeft);
    manager.boostText =
        &Label(world, hud.transform(), "BoostText",
               {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -124}, {200, 40}}, "", 32, kAccent);
    manager.boostText->shadowColor = {0.12f, 0.04f, 0.1f, 0.45f};
    manager.boostText->shadowDistance = 2;

    // The start buttons wait at the bottom until the ball is past the first row.
    GameObject& start = Box(world, hud.transform(), "InitialButtons",
                            {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 70}, {640, 300}});
    // On a card of its own: the hint reads over dark blocks as over the pale backdrop.
    Image& hintCard = Plate(world, start.transform(), "HintCard",
                            {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -6}, {500, 68}}, kBand);
    hintCard.cornerRadius = 34;
    hintCard.shadowColor = kShadow;
    hintCard.shadowDistance = 5;
    Label(world, start.transform(), "SwipeHint", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}},
          "Swipe to slide the rows", 40, kInk, TextAnchor::MiddleCenter, FontStyle::Normal);
    // The caption under the icon, both on a white face.
    const Place iconBox = At(0, 22, 80, 64);
    const Place caption{{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-16, 46}};
    Button& settings = MakeButton(world, start.transform(), "SettingsButton",
                                  At(-120, -40, 200, 150), "", kPaper, kInk);
    SlidersIcon(world, settings.transform(), iconBox, kInk, kAccent);
    Label(world, settings.transform(), "Label", caption, "Settings", 32);
    out.settingsButton = &settings;
    Button& services = MakeButton(world, start.transform(), "GameServicesButton",
                                  At(120, -40, 200, 150), "", kPaper, kInk);
    ControllerIcon(world, services.transform(), iconBox, kWhite);
    Label(world, services.transform(), "Label", caption, "Games", 32);
    out.gameServicesButton = &services;
    auto& startAnimator = start.AddComponent<Animator>();
    startAnimator.SetController(StartButtonsController());
    auto& initial = start.AddComponent<InitialButtons>();
    initial.currentRow = [ball = options.ball]() -> std::optional<int> {
        const Player* p = ball.Get();
        return p ? std::optional<int>(p->CurrentRow()) : std::nullopt;
    };
    out.initialButtons = &initial;
}

CountdownGroup& MakeCountdown(World& world, Transform& canvas) {
    GameObject& go = Box(world, canvas, "CountdownGroup", At(0, 120, 300, 300));
    const std::array<const char*, 3> names = {"Three", "Two", "One"};
    const std::array<const char*, 3> digits = {"3", "2", "1"};
    for (std::size_t i = 0; i < 3; ++i) {
        Text& t = Label(world, go.transform(), names[i], Fill(), digits[i], 220, kAccent);
        t.color.a = 0;  // the animation shows each in turn
        // Over the moving shaft: a soft dark copy below keeps the digit readable on any row.
        t.shadowColor = {0.12f, 0.04f, 0.1f, 0.55f};
        t.shadowDistance = 6;
    }
    go.AddComponent<Animator>().SetController(CountdownController());
    return go.AddComponent<CountdownGroup>();
}

LogoGroup& MakeLogo(World& world, Transform& canvas) {
    GameObject& go = Box(world, canvas, "LogoGroup", Fill());
    auto& group = go.AddComponent<CanvasGroup>();
    group.alpha = 0;
    group.blocksRaycasts = false;
    auto& tapArea = go.AddComponent<Image>();  // the whole screen is the tap area
    tapArea.color = kPaper;
    auto& animator = go.AddComponent<Animator>();
    animator.SetController(LogoController());
    animator.updateMode = AnimatorUpdateMode::UnscaledTime;  // it shows at time scale 0
    Label(world, go.transform(), "Title", At(0, 160, 640, 200), "ROWFALL", 150, kInk);
    // The icon's glossy ball: a round body with its highlight, over a soft shadow.
    Image& ball = Plate(world, go.transform(), "Ball", At(0, -20, 96, 96), kAccent);
    ball.cornerRadius = 48;
    ball.shadowColor = kShadow;
    ball.shadowDistance = 10;
    Plate(world, ball.transform(), "Shine", At(-16, 18, 30, 24), {1, 1, 1, 0.75f}).cornerRadius =
        12;
    Label(world, go.transform(), "TapHint", At(0, -220, 560, 80), "Tap to start", 44, kInk,
          TextAnchor::MiddleCenter, FontStyle::Normal);
    auto& logo = go.AddComponent<LogoGroup>();
    auto& button = go.AddComponent<Button>();
    button.targetGraphic = &tapArea;
    button.onClick.AddPersistentListener(logo, &LogoGroup::OnTap);
    return logo;
}

// Bursts of paper from both lower corners of the view, thrown up and inwards.
void MakeConfetti(World& world, CanvasManager& manager, Transform* parent) {
    struct Cannon {
        const char* name;
        float x;
        float tilt;
        Color color;
    };
    const std::array<Cannon, 4> cannons = {{{"ConfettiLeftWarm", -7, -28, {1, 0.62f, 0.2f, 1}},
                                            {"ConfettiLeftCool", -7, -18, {0.3f, 0.6f, 1, 1}},
                                            {"ConfettiRightWarm", 7, 28, {1, 0.35f, 0.55f, 1}},
                                            {"ConfettiRightCool", 7, 18, {0.4f, 0.85f, 0.5f, 1}}}};
    for (std::size_t i = 0; i < cannons.size(); ++i) {
        const Cannon& c = cannons[i];
        GameObject& go = world.CreateObject(c.name, parent);
        // In front of the camera, in the plane of the shaft, below the middle of the view.
        go.transform().SetLocalPosition({c.x, -9, 34});
        go.transform().SetLocalEulerAngles({0, 0, c.tilt});
        auto& p = go.AddComponent<ParticleSystem>();
        p.playOnAwake = false;
        p.loop = false;
        p.duration = 1;
        p.rateOverTime = 0;
        p.bursts = {{0, 110}};
        p.startColor = c.color;
        p.startSize = 0.35f;
        p.startSpeed = 24;
        p.startLifetime = 3;
        p.gravityModifier = 0.9f;
        p.shape = ParticleShape::Cone;
        p.coneAngle = 22;
        p.shapeRadius = 0.3f;
        p.simulationSpace = ParticleSimulationSpace::World;
        p.endColorMultiplier = {1, 1, 1, 0};
        p.randomSeed = 17u + static_cast<std::uint32_t>(i);
        go.AddComponent<ParticleLook>().style = ParticleLook::Style::Confetti;
        manager.confettiParticleSystems.emplace_back(&p);
    }
}

}  // namespace

InterfaceScene BuildInterface(World& world, const InterfaceOptions& options) {
    InterfaceScene out;
    GameObject& canvasObject = world.CreateObject("Canvas");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.referenceResolution = {kReferenceWidth, kReferenceHeight};
    // The whole portrait layout stays on any screen; a landscape window gets room at the sides.
    canvas.screenMatchMode = CanvasScreenMatchMode::Expand;
    Transform& root = canvasObject.transform();
    auto& manager = canvasObject.AddComponent<CanvasManager>();
    out.canvasManager = &manager;
    out.screenshotCapture = &canvasObject.AddComponent<ScreenshotCapture>();

    // Drawing order: HUD, countdown, panels, logo, then the fade over everything.
    MakeHud(world, root, manager, out, options);
    out.countdown = &MakeCountdown(world, root);
    manager.panelHolder = &Box(world, root, "Panels", Fill()).transform();
    out.logo = &MakeLogo(world, root);
    Image& fade = Plate(world, root, "FadingBackground", Fill(), CanvasManager::transparentColor);
    manager.fadingBackground = &fade;

    manager.panelTemplates = {
        &MakeRateMePanel(world, options),
        &MakePausePanel(world, options),
        &MakeSettingsPanel(world, options),
        &MakeRetryPanel(world, options),
        &MakeWinPanel(world, options),
        &MakeTutorialPanel<SwipeTutorialPanel>(
            world, options, "SwipeTutorialPanel", "SWIPE",
            "Drag sideways (or hold ← →) to slide every row\nand drop the ball through a hole.",
            [&](Transform& w) { SwipePicture(world, w, options); }),
        &MakeTutorialPanel<GameplayTutorialPanel>(
            world, options, "GameplayTutorialPanel", "ONE BOUNCE PER BLOCK",
            "A block you bounce on turns deadly in your colour:\nnever land on it twice. "
            "Coloured blocks kill!",
            [&](Transform& w) { ColourPicture(world, w, options); }),
    };
    MakeConfetti(world, manager, options.confettiParent);
    return out;
}

}  // namespace assembly
