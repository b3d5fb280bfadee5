#pragma once
// The game services' built-in screens (achievements, leaderboards), drawn on the engine's UI as
// an overlay above the game: a title, one line per entry and a close button. It takes every
// touch while open. Objects, under the screen's own object: "Panel" with "Title", "List" and the
// button "Close" (its label "Label"), and "Notice" with its "Label": a short message near the top
// of the screen (signing in, signed in) that lets touches through and goes by itself.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/text.h"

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

    void Open(const std::string& title, const std::vector<std::string>& lines);
    // Bound to the close button.
    void Close();
    bool IsOpen() const;
    // Shows text in the notice for seconds of real time (replacing any notice shown).
    static constexpr float kNoticeSeconds = 2.5f;
    void ShowNotice(const std::string& text, float seconds = kNoticeSeconds);
    bool IsNoticeShown() const;
    const std::string& NoticeText() const { return notice_; }
    const std::string& Title() const { return title_; }
    const std::vector<std::string>& Lines() const { return lines_; }

    void Awake() override;
    void Update() override;

  private:
    void Build();

    bool built_ = false;
    std::string title_;
    std::vector<std::string> lines_;
    engine::Handle<engine::GameObject> panel_;
    engine::Handle<engine::Text> titleText_;
    engine::Handle<engine::Text> listText_;
    std::string notice_;
    double noticeUntil_ = 0;  // real time
    engine::Handle<engine::GameObject> noticePanel_;
    engine::Handle<engine::Text> noticeText_;
};

}  // namespace sdk::game_services
