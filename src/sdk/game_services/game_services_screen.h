#pragma once
// The game services' built-in screens (achievements, leaderboards), drawn on the engine's UI as
// an overlay above the game in its card style. It takes every touch while open. Objects, under
// the screen's own object: "Panel" (a dimmed cover) with "Card", "Title", "Summary", "List"
// (the lines as one text, shown only for a screen of plain lines), "Rows" (one object per
// achievement or leaderboard place) and the button "Close" (its label "Label"); and "Notice"
// with its "Label": a short message at the foot of the screen (signing in, signed in), away from
// the ball and the rows around it, that lets touches through and goes by itself.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "sdk/game_services/game_services_catalogue.h"

namespace sdk::game_services {

class GameServicesScreen : public engine::ComponentOf<GameServicesScreen> {
  public:
    // Above the game's canvases, below the ads.
    static constexpr int kSortingOrder = 29000;

    GameServicesScreen() = default;
    // A copy builds its own screen.
    GameServicesScreen(const GameServicesScreen& other) : ComponentOf(other) {}

    // The world's screen, created on first use on an object that survives scene loads.
    static GameServicesScreen& Of(engine::World& world);

    // A screen of plain lines under a title.
    void Open(const std::string& title, const std::vector<std::string>& lines);
    // The achievements, one row each: unlocked or locked, with its progress.
    void OpenAchievements(const std::vector<AchievementEntry>& entries);
    // The leaderboards: the player's best and place, and the top ten with the player marked.
    void OpenLeaderboards(const std::vector<LeaderboardEntry>& entries);
    // Bound to the close button.
    void Close();
    bool IsOpen() const;
    // Shows text in the notice for seconds of real time (replacing any notice shown).
    static constexpr float kNoticeSeconds = 2.5f;
    void ShowNotice(const std::string& text, float seconds = kNoticeSeconds);
    bool IsNoticeShown() const;
    const std::string& NoticeText() const { return notice_; }
    const std::string& Title() const { return title_; }
    // What the screen says, line by line (the rows in words).
    const std::vector<std::string>& Lines() const { return lines_; }

    void Awake() override;
    void Update() override;

  private:
    void Build();
    // Title and lines set, old rows gone, the panel shown.
    void Begin(const std::string& title, const std::vector<std::string>& lines,
               const std::string& summary, bool plain);
    engine::GameObject& Row(const std::string& name, float y, float height, bool highlighted);

    bool built_ = false;
    std::string title_;
    std::vector<std::string> lines_;
    engine::Handle<engine::GameObject> panel_;
    engine::Handle<engine::GameObject> rows_;
    engine::Handle<engine::Text> titleText_;
    engine::Handle<engine::Text> summaryText_;
    engine::Handle<engine::Text> listText_;
    std::string notice_;
    double noticeUntil_ = 0;  // real time
    engine::Handle<engine::GameObject> noticePanel_;
    engine::Handle<engine::Text> noticeText_;
};

}  // namespace sdk::game_services
