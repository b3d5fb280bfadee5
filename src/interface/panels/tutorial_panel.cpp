#include "interface/panels/tutorial_panel.h"

#include <cctype>

#include "engine/core/game_events.h"

void TutorialPanel::Awake() {
    Panel::Awake();
    StartRoutine(AutoHidingSequence());
}

void TutorialPanel::Show() {
    Panel::Show();
    if (!engine::GameEvents::Listening(world())) return;
    // "SwipeTutorialPanel" is the "swipe" hint.
    std::string name = PanelName();
    if (const auto at = name.find("TutorialPanel"); at != std::string::npos && at > 0)
        name.resize(at);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    engine::GameEvents::Raise(world(), "tutorialShown", {{"tutorial", name}});
}

engine::Routine TutorialPanel::AutoHidingSequence() {
    co_await engine::WaitRealSeconds{autoHideTime};
    Hide();
}
