#include "sdk/game_services/game_services_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_helpers.h"
#include "sdk/stand_in_ui.h"

namespace sdk::game_services {
namespace {

using engine::Color;
using engine::FontStyle;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
namespace look = stand_in_ui;

constexpr Vector2 kCentre{0.5f, 0.5f};
// The card's rows run between these heights (canvas units from the card's middle), 600 wide.
constexpr float kRowsTop = 405;
constexpr float kRowsBottom = -470;
constexpr float kRowWidth = 600;
constexpr float kGap = 8;
constexpr Color kRowFace{0.95f, 0.96f, 0.98f, 1};
constexpr Color kRowLit{1.0f, 0.93f, 0.85f, 1};
constexpr Color kLockedBadge{0.78f, 0.8f, 0.86f, 1};
constexpr Color kTrack{0.86f, 0.88f, 0.93f, 1};

engine::Image& Plate(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size,
                     Color color, float radius) {
    auto& image = engine::ui::CreateAnchored(parent, name, kCentre, centre, size)
                      .AddComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = radius;
    image.raycastTarget = false;
    return image;
}

// A progress bar: a rounded track and the accent fill from its left end.
void Bar(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size,
         double percent) {
    Plate(parent, name, centre, size, kTrack, size.y / 2);
    const float f = static_cast<float>(std::clamp(percent, 0.0, 100.0) / 100.0);
    if (f <= 0) return;
    const float w = std::max(size.y, size.x * f);
    Plate(parent, name + "Fill", {centre.x - size.x / 2 + w / 2, centre.y}, {w, size.y},
          look::kAccent, size.y / 2);
}

// A locked achievement's padlock, drawn in plates on its badge: the shackle as a disc with a
// hole, the body over its lower half.
void Padlock(GameObject& parent, Vector2 c, float d) {
    Plate(parent, "Shackle", {c.x, c.y + d * 0.1f}, {d * 0.4f, d * 0.4f}, Color::White(), d * 0.2f);
    Plate(parent, "ShackleHole", {c.x, c.y + d * 0.1f}, {d * 0.2f, d * 0.2f}, kLockedBadge,
          d * 0.1f);
    Plate(parent, "LockBody", {c.x, c.y - d * 0.1f}, {d * 0.5f, d * 0.36f}, Color::White(),
          d * 0.07f);
}

std::string Percent(double p) {
    return std::to_string(static_cast<int>(std::floor(std::clamp(p, 0.0, 100.0)))) + "%";
}

Color PlaceColor(std::int64_t place) {
    switch (place) {
        case 1:
            return {1.0f, 0.8f, 0.26f, 1};
        case 2:
            return {0.8f, 0.82f, 0.87f, 1};
        case 3:
            return {0.88f, 0.6f, 0.38f, 1};
        default:
            return kTrack;
    }
}

}  // namespace

GameServicesScreen& GameServicesScreen::Of(engine::World& world) {
    // A screen already in the world is reused, so callers can ask anew each time instead of
    // keeping the reference.
    if (auto* found = world.FindObjectOfType<GameServicesScreen>(true)) return *found;
    GameObject& go = world.CreateObject("GameServicesScreen");
    world.DontDestroyOnLoad(go);
    return go.AddComponent<GameServicesScreen>();
}

void GameServicesScreen::Awake() {
    Build();
}

void GameServicesScreen::Build() {
    if (built_) return;
    built_ = true;
    GameObject& self = gameObject();
    // The whole card stays on a screen of any shape, as the game's own panels do.
    look::OverlayCanvas(self, kSortingOrder).screenMatchMode =
        engine::CanvasScreenMatchMode::Expand;

    GameObject& panel = look::CoverLayer(self, "Panel", look::kBackdrop);
    look::Card(panel, "Card", kCentre, {0, 0}, {660, 1200}, look::kPaper, 44);
    titleText_ = &look::Label(panel, "Title", kCentre, {0, 528}, {600, 72}, 52,
                              TextAnchor::MiddleCenter, look::kInk, FontStyle::Bold);
    summaryText_ = &look::Label(panel, "Summary", kCentre, {0, 472}, {600, 44}, 28,
                                TextAnchor::MiddleCenter, look::kMuted);
    listText_ = &look::Label(panel, "List", kCentre, {0, -30}, {600, 880}, 30,
                             TextAnchor::UpperLeft, look::kMuted);
    GameObject& rows = engine::ui::CreateAnchored(panel, "Rows", kCentre, {0, 0}, {660, 1200});
    rows_ = &rows;
    engine::Text* closeLabel = nullptr;
    look::PressButton(panel, "Close", kCentre, {0, -532}, {300, 92}, 36, &closeLabel)
        .onClick.AddPersistentListener(*this, &GameServicesScreen::Close);
    closeLabel->text = "Close";
    panel.SetActive(false);
    panel_ = &panel;

    // The notice: a dark pill at the foot of the screen, below the rows the ball is about to
    // meet and clear of the start buttons.
    Color ink = look::kInk;
    ink.a = 0.92f;
    engine::Image& pill = look::Card(self, "Notice", {0.5f, 0}, {0, 26}, {520, 76}, ink, 38);
    pill.raycastTarget = false;
    pill.shadowDistance = 6;
    engine::Text& text = look::Label(pill.gameObject(), "Label", kCentre, {0, 0}, {480, 70}, 30,
                                     TextAnchor::MiddleCenter, Color::White());
    noticeText_ = &text;
    pill.gameObject().SetActive(false);
    noticePanel_ = &pill.gameObject();
}

void GameServicesScreen::ShowNotice(const std::string& text, float seconds) {
    Build();
    notice_ = text;
    noticeUntil_ = world().time().realtimeSinceStartup() + seconds;
    if (engine::Text* t = noticeText_.Get()) t->text = text;
    if (GameObject* n = noticePanel_.Get()) n->SetActive(true);
}

bool GameServicesScreen::IsNoticeShown() const {
    const GameObject* n = noticePanel_.Get();
    return n && n->activeSelf();
}

void GameServicesScreen::Update() {
    GameObject* n = noticePanel_.Get();
    if (n && n->activeSelf() && world().time().realtimeSinceStartup() >= noticeUntil_) {
        n->SetActive(false);
    }
}

void GameServicesScreen::Begin(const std::string& title, const std::vector<std::string>& lines,
                               const std::string& summary, bool plain) {
    Build();
    title_ = title;
    lines_ = lines;
    if (engine::Text* t = titleText_.Get()) t->text = title;
    if (engine::Text* t = summaryText_.Get()) t->text = summary;
    if (engine::Text* t = listText_.Get()) {
        std::string joined;
        if (plain) {
            for (const std::string& line : lines) joined += (joined.empty() ? "" : "\n") + line;
            if (joined.empty()) joined = "Nothing yet";
        }
        t->text = joined;
    }
    if (GameObject* rows = rows_.Get()) {
        std::vector<engine::Transform*> old(rows->transform().children().begin(),
                                            rows->transform().children().end());
        for (engine::Transform* child : old) world().DestroyImmediate(child->gameObject());
    }
    // The notice would only sit over the screen's own foot.
    if (GameObject* n = noticePanel_.Get()) n->SetActive(false);
    if (GameObject* p = panel_.Get()) p->SetActive(true);
}

GameObject& GameServicesScreen::Row(const std::string& name, float y, float height,
                                    bool highlighted) {
    GameObject& row =
        engine::ui::CreateAnchored(*rows_.Get(), name, kCentre, {0, y}, {kRowWidth, height});
    auto& face = row.AddComponent<engine::Image>();
    face.color = highlighted ? kRowLit : kRowFace;
    face.cornerRadius = std::min(22.0f, height / 2);
    face.raycastTarget = false;
    return row;
}

void GameServicesScreen::Open(const std::string& title, const std::vector<std::string>& lines) {
    Begin(title, lines, "", true);
}

void GameServicesScreen::OpenAchievements(const std::vector<AchievementEntry>& entries) {
    const int unlocked = UnlockedCount(entries);
    const std::vector<std::string> lines = AchievementScreenLines(entries);
    Begin("Achievements", lines, lines.front(), false);
    // The share unlocked, under the summary.
    GameObject& rows = *rows_.Get();
    Bar(rows, "Overall", {0, 432}, {420, 12},
        entries.empty() ? 0.0 : 100.0 * unlocked / static_cast<double>(entries.size()));
    if (entries.empty()) return;
    const float pitch =
        std::min(84.0f, (kRowsTop - 25 - kRowsBottom) / static_cast<float>(entries.size()));
    const float h = pitch - kGap;
    float y = kRowsTop - 25 - h / 2;
    for (std::size_t i = 0; i < entries.size(); ++i, y -= pitch) {
        const AchievementEntry& a = entries[i];
        GameObject& row = Row("Achievement" + std::to_string(i + 1), y, h, a.unlocked);
        const float d = h * 0.74f;
        const Vector2 badge{-kRowWidth / 2 + 14 + d / 2, 0};
        Plate(row, "Badge", badge, {d, d}, a.unlocked ? look::kAccent : kLockedBadge, d / 2);
        if (a.unlocked) {
            look::Label(row, "Star", kCentre, badge, {d, d}, static_cast<int>(d * 0.62f),
                        TextAnchor::MiddleCenter, Color::White(), FontStyle::Bold)
                .text = "★";
        } else {
            Padlock(row, badge, d);
        }
        const float textLeft = badge.x + d / 2 + 14;
        const float textWidth = 140 - textLeft;
        const float textX = textLeft + textWidth / 2;
        look::Label(row, "Name", kCentre, {textX, h * 0.17f}, {textWidth, h * 0.42f}, 28,
                    TextAnchor::MiddleLeft, look::kInk, FontStyle::Bold)
            .text = a.name;
        if (!a.description.empty()) {
            look::Label(row, "Description", kCentre, {textX, -h * 0.2f}, {textWidth, h * 0.36f}, 22,
                        TextAnchor::MiddleLeft, look::kMuted)
                .text = a.description;
        }
        const float right = kRowWidth / 2 - 18 - 65;  // the middle of the right-hand column
        if (a.unlocked) {
            look::Label(row, "State", kCentre, {right, 0}, {130, h * 0.4f}, 24,
                        TextAnchor::MiddleCenter, look::kAccent, FontStyle::Bold)
                .text = "Unlocked";
        } else {
            look::Label(row, "State", kCentre, {right, h * 0.14f}, {130, h * 0.36f}, 24,
                        TextAnchor::MiddleCenter, look::kMuted, FontStyle::Bold)
                .text = Percent(a.progress);
            Bar(row, "Progress", {right, -h * 0.2f}, {120, 8}, a.progress);
        }
    }
}

void GameServicesScreen::OpenLeaderboards(const std::vector<LeaderboardEntry>& entries) {
    Begin("Leaderboards", LeaderboardScreenLines(entries),
          entries.size() == 1 ? entries.front().name
                              : std::to_string(entries.size()) + " leaderboards",
          false);
    // Natural heights, scaled down together when several boards share the card.
    constexpr float kHeading = 44, kBest = 104, kPlace = 62;
    float natural = 0;
    for (const LeaderboardEntry& board : entries) {
        natural += (entries.size() > 1 ? kHeading + kGap : 0) + kBest + kGap;
        natural += static_cast<float>(board.top.size()) * (kPlace + kGap);
    }
    const float k = natural > 0 ? std::min(1.0f, (kRowsTop - kRowsBottom) / natural) : 1;
    float y = kRowsTop;
    GameObject& rows = *rows_.Get();
    for (std::size_t b = 0; b < entries.size(); ++b) {
        const LeaderboardEntry& board = entries[b];
        const std::string n = std::to_string(b + 1);
        if (entries.size() > 1) {
            const float h = kHeading * k;
            look::Label(rows, "Board" + n, kCentre, {0, y - h / 2}, {kRowWidth, h}, 30,
                        TextAnchor::MiddleLeft, look::kInk, FontStyle::Bold)
                .text = board.name;
            y -= h + kGap * k;
        }
        {
            const float h = kBest * k;
            GameObject& best = Row("Best" + n, y - h / 2, h, board.hasScore);
            if (board.hasScore) {
                look::Label(best, "Caption", kCentre, {-110, h * 0.24f}, {340, h * 0.3f}, 24,
                            TextAnchor::MiddleLeft, look::kMuted)
                    .text = "Your best";
                look::Label(best, "Score", kCentre, {-110, -h * 0.13f}, {340, h * 0.46f}, 44,
                            TextAnchor::MiddleLeft, look::kInk, FontStyle::Bold)
                    .text = ScoreText(board.bestScore);
                look::Label(best, "Place", kCentre, {190, h * 0.1f}, {180, h * 0.44f}, 40,
                            TextAnchor::MiddleCenter, look::kAccent, FontStyle::Bold)
                    .text = "#" + std::to_string(board.place);
                look::Label(best, "Of", kCentre, {190, -h * 0.26f}, {180, h * 0.28f}, 22,
                            TextAnchor::MiddleCenter, look::kMuted)
                    .text = "of " + std::to_string(board.players) + " players";
            } else {
                look::Label(best, "Note", kCentre, {0, 0}, {kRowWidth - 40, h * 0.6f}, 26,
                            TextAnchor::MiddleCenter, look::kMuted)
                    .text = "No score yet: finish a level while signed in.";
            }
            y -= h + kGap * k;
        }
        for (const LeaderboardRow& r : board.top) {
            const float h = kPlace * k;
            GameObject& row =
                Row("Board" + n + "Place" + std::to_string(r.place), y - h / 2, h, r.isPlayer);
            const float d = h * 0.7f;
            const Vector2 badge{-kRowWidth / 2 + 12 + d / 2, 0};
            Plate(row, "Badge", badge, {d, d}, PlaceColor(r.place), d / 2);
            look::Label(row, "Number", kCentre, badge, {d, d}, static_cast<int>(d * 0.5f),
                        TextAnchor::MiddleCenter, look::kInk, FontStyle::Bold)
                .text = std::to_string(r.place);
            const FontStyle style = r.isPlayer ? FontStyle::Bold : FontStyle::Normal;
            look::Label(row, "Name", kCentre, {badge.x + d / 2 + 16 + 130, 0}, {260, h * 0.6f}, 28,
                        TextAnchor::MiddleLeft, look::kInk, style)
                .text = r.name;
            look::Label(row, "Score", kCentre, {kRowWidth / 2 - 20 - 110, 0}, {220, h * 0.6f}, 28,
                        TextAnchor::MiddleRight, r.isPlayer ? look::kAccent : look::kInk, style)
                .text = ScoreText(r.score);
            y -= h + kGap * k;
        }
    }
}

void GameServicesScreen::Close() {
    // The title and the lines stay readable after closing, until the next Open.
    if (GameObject* p = panel_.Get()) p->SetActive(false);
}

bool GameServicesScreen::IsOpen() const {
    const GameObject* p = panel_.Get();
    // False as well before Build has run, when the handle is still empty.
    return p && p->activeSelf();
}

}  // namespace sdk::game_services
