#include "sdk/game_services/game_services_screen.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_helpers.h"

namespace sdk::game_services {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

}  // namespace

GameServicesScreen& GameServicesScreen::Of(engine::World& world) {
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
    auto* canvas = self.GetComponent<engine::Canvas>();
    if (!canvas) canvas = &self.AddComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;

    GameObject& panel = engine::ui::CreateUIObject(world(), "Panel", &self.transform());
    engine::ui::RectOf(panel).Stretch();
    // In the game's own style: dark ink on paper, the close button in the accent colour.
    panel.AddComponent<engine::Image>().color = Color(0.99f, 0.99f, 1.0f, 1);
    titleText_ = &engine::ui::AddLabel(
        engine::ui::CreateAnchored(panel, "Title", {0.5f, 1}, {0, -60}, {680, 80}), 48,
        engine::TextAnchor::MiddleCenter, Color(0.15f, 0.16f, 0.21f, 1));
    listText_ = &engine::ui::AddLabel(
        engine::ui::CreateAnchored(panel, "List", {0.5f, 1}, {0, -170}, {640, 900}), 30,
        engine::TextAnchor::UpperLeft, Color(0.3f, 0.32f, 0.4f, 1));
    GameObject& close = engine::ui::CreateAnchored(panel, "Close", {0.5f, 0}, {0, 60}, {260, 90});
    close.AddComponent<engine::Image>().color = Color(0.98f, 0.52f, 0.16f, 1);
    close.AddComponent<engine::Button>().onClick.AddPersistentListener(*this,
                                                                       &GameServicesScreen::Close);
    GameObject& label = engine::ui::CreateUIObject(world(), "Label", &close.transform());
    engine::ui::RectOf(label).Stretch();
    engine::ui::AddLabel(label, 34, engine::TextAnchor::MiddleCenter, Color::White()).text =
        "Close";
    panel.SetActive(false);
    panel_ = &panel;

    // The notice: a dark band with light text, below where the HUD's score sits.
    GameObject& notice =
        engine::ui::CreateAnchored(self, "Notice", {0.5f, 1}, {0, -230}, {640, 84});
    auto& band = notice.AddComponent<engine::Image>();
    band.color = Color(0.12f, 0.13f, 0.18f, 0.92f);
    band.raycastTarget = false;
    GameObject& noticeLabel = engine::ui::CreateUIObject(world(), "Label", &notice.transform());
    engine::ui::RectOf(noticeLabel).Stretch();
    engine::Text& text =
        engine::ui::AddLabel(noticeLabel, 30, engine::TextAnchor::MiddleCenter, Color::White());
    text.raycastTarget = false;
    text.resizeTextForBestFit = true;
    text.resizeTextMaxSize = 30;
    text.resizeTextMinSize = 14;
    noticeText_ = &text;
    notice.SetActive(false);
    noticePanel_ = &notice;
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

void GameServicesScreen::Open(const std::string& title, const std::vector<std::string>& lines) {
    Build();
    title_ = title;
    lines_ = lines;
    if (engine::Text* t = titleText_.Get()) t->text = title;
    if (engine::Text* t = listText_.Get()) {
        std::string joined;
        for (const std::string& line : lines) joined += (joined.empty() ? "" : "\n") + line;
        t->text = joined.empty() ? "Nothing yet" : joined;
    }
    if (GameObject* p = panel_.Get()) p->SetActive(true);
}

void GameServicesScreen::Close() {
    if (GameObject* p = panel_.Get()) p->SetActive(false);
}

bool GameServicesScreen::IsOpen() const {
    const GameObject* p = panel_.Get();
    return p && p->activeSelf();
}

}  // namespace sdk::game_services
