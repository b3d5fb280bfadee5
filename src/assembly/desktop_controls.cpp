#include "assembly/desktop_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_helpers.h"
#include "interface/logo_group.h"
#include "interface/panels/rate_me_panel.h"
#include "sdk/ads/ad_host.h"
#include "sdk/ads/ad_screen_presenter.h"
#include "sdk/game_services/game_services_screen.h"

namespace assembly {
namespace {

using engine::KeyCode;

// No key went down (or is held) this frame: no list of keys needs looking through.
bool AnyDown(const engine::Input& input, std::initializer_list<KeyCode> keys) {
    if (!input.anyKeyDown()) return false;
    return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return input.GetKeyDown(k); });
}

bool AnyHeld(const engine::Input& input, std::initializer_list<KeyCode> keys) {
    if (!input.anyKey()) return false;
    return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return input.GetKey(k); });
}

bool IsShown(const engine::Animator* animator) {
    return animator && animator->GetBool("Shown");
}

// The open panel drawn on top: the last one under the holder that is shown and not hiding.
Panel* TopPanel(const CanvasManager& canvas) {
    const engine::Transform* holder = canvas.panelHolder.Get();
    if (!holder) return nullptr;
    for (int i = holder->childCount() - 1; i >= 0; --i) {
        const engine::GameObject& go = holder->GetChild(i).gameObject();
        if (!go.activeInHierarchy()) continue;
        thread_local std::vector<Panel*> panels;  // kept: a frame makes no list
        go.GetComponents(panels);
        for (Panel* p : panels) {
            if (IsShown(p->animator.Get())) return p;
        }
    }
    return nullptr;
}

// The ring's colour: a warm yellow that reads on the paper of the panels and on dark faces.
constexpr engine::Color kRing{1.0f, 0.78f, 0.1f, 1};
constexpr float kRingWidth = 5;   // pixels
constexpr float kRingMargin = 6;  // pixels outside the control

}  // namespace

PausePanel* DesktopControls::OpenPausePanel() const {
    for (PausePanel* panel : world().FindObjectsOfType<PausePanel>()) {
        if (IsShown(panel->animator.Get())) return panel;
    }
    return nullptr;
}

void DesktopControls::Pause() {
    if (engine::Button* button = pauseButton.Get()) button->Click();
}

void DesktopControls::Awake() {
    // The ring: four edges on a canvas of its own in screen pixels, above everything but ads.
    engine::World& w = world();
    engine::GameObject& root = w.CreateObject("FocusRing", &transform());
    auto& canvasPart = root.AddComponent<engine::Canvas>();
    canvasPart.scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    canvasPart.scaleFactor = 1;
    canvasPart.sortingOrder = kRingSortingOrder;
    engine::GameObject& frame = engine::ui::CreateUIObject(w, "Ring", &root.transform());
    auto& rt = *frame.GetComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    const char* names[] = {"Left", "Right", "Bottom", "Top"};
    const engine::Vector2 mins[] = {{0, 0}, {1, 0}, {0, 0}, {0, 1}};
    const engine::Vector2 maxs[] = {{0, 1}, {1, 1}, {1, 0}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& edge = engine::ui::CreateUIObject(w, names[i], &frame.transform());
        auto& e = *edge.GetComponent<engine::RectTransform>();
        e.anchorMin = mins[i];
        e.anchorMax = maxs[i];
        e.pivot = {0.5f, 0.5f};
        e.anchoredPosition = {0, 0};
        e.sizeDelta = {kRingWidth, kRingWidth};  // the width across, and the corners' overlap
        auto& image = edge.AddComponent<engine::Image>();
        image.color = kRing;
        image.raycastTarget = false;
        ringEdges_.emplace_back(&image);
    }
    frame.SetActive(false);
    ring_ = &frame;
}

template <class T>
T* DesktopControls::OneOf<T>::Get(engine::World& world) {
    if (T* t = found.Get()) return t;
    const std::int64_t newest = engine::Object::NewestInstanceId();
    if (newest == lookedUpTo) return nullptr;
    lookedUpTo = newest;
    found = world.FindObjectOfType<T>(true);
    return found.Get();
}

template <class T>
T* DesktopControls::OneOf<T>::Active(engine::World& world) {
    T* t = Get(world);
    return t && t->gameObject().activeInHierarchy() ? t : nullptr;
}

bool DesktopControls::Kept::Holds(const engine::GameObject& root) const {
    const engine::EventSystem* events = root.world().FindSystem<engine::EventSystem>();
    return made && events && rootId == root.InstanceId() && version == events->structureVersion();
}

void DesktopControls::Kept::Made(const engine::GameObject& root) {
    const engine::EventSystem* events = root.world().FindSystem<engine::EventSystem>();
    made = events != nullptr;
    rootId = root.InstanceId();
    version = events ? events->structureVersion() : 0;
}

RateMePanel* DesktopControls::HoldingPrompt() const {
    RateMePanel* prompt = nullptr;
    const CanvasManager* c = canvas.Get();
    const engine::Transform* holder = c ? c->panelHolder.Get() : nullptr;
    if (!holder) {
        for (RateMePanel* p : world().FindObjectsOfType<RateMePanel>()) {
            if (p->IsHoldingPlay()) prompt = p;
        }
        return prompt;
    }
    // The canvas's panels are made under its holder: a few objects, not the scene's thousands,
    // and looked for again only once a panel came or went (EventSystem::structureVersion).
    const engine::GameObject& root = holder->gameObject();
    if (!prompts_.Holds(root)) {
        thread_local std::vector<RateMePanel*> found;  // kept: a look makes no list
        root.GetComponentsInChildren(found);
        prompts_.panels.clear();
        for (RateMePanel* p : found) prompts_.panels.emplace_back(p);
        prompts_.Made(root);
    }
    for (const auto& h : prompts_.panels) {
        RateMePanel* p = h.Get();
        // Reparenting is not counted: one moved out of the holder is no longer below it.
        if (p && p->IsHoldingPlay() && p->transform().IsChildOf(*holder)) prompt = p;
    }
    return prompt;
}

engine::GameObject* DesktopControls::FocusRoot() const {
    engine::World& w = const_cast<engine::World&>(world());
    // A full-screen ad covers everything: its close button, once it shows.
    if (const sdk::AdScreenPresenter* ad = sdk::AdHost::Of(w).DefaultPresenter()) {
        if (ad->Current()) return const_cast<engine::GameObject*>(&ad->gameObject());
    }
    if (auto* services = services_.Active(w); services && services->IsOpen()) {
        return &services->gameObject();
    }
    if (LogoGroup* logo = logo_.Active(w); logo && IsShown(logo->animator.Get()))
        return &logo->gameObject();
    if (const CanvasManager* c = canvas.Get()) {
        if (Panel* top = TopPanel(*c)) return &top->gameObject();
    }
    return nullptr;
}

void DesktopControls::MoveFocus(engine::GameObject* root, int step) {
    if (root && step == 0) {
        // Nothing moves the focus: a focused control still below the root that takes presses
        // keeps it, as a look through the root's controls would find; a root with no controls
        // at all has none to give until part of the interface comes or goes.
        engine::Selectable* f = focused_.Get();
        if (f && f->transform().IsChildOf(root->transform()) && f->IsInteractable()) return;
        if (!f && noControls_.Holds(*root)) return;
    }
    choices_.clear();
    if (root) {
        root->GetComponentsInChildren(controls_);
        for (engine::Selectable* s : controls_) {
            if (s->IsInteractable()) choices_.push_back(s);
        }
        if (controls_.empty())
            noControls_.Made(*root);
        else
            noControls_ = {};
    }
    if (choices_.empty()) {
        focused_ = nullptr;
        return;
    }
    const auto at = std::find(choices_.begin(), choices_.end(), focused_.Get());
    if (at == choices_.end()) {
        focused_ = choices_.front();  // a new screen, or the focused control stopped taking
        return;                       // presses: the first that takes them
    }
    const int n = static_cast<int>(choices_.size());
    const int i = static_cast<int>(at - choices_.begin());
    focused_ = choices_[static_cast<std::size_t>(((i + step) % n + n) % n)];
}

void DesktopControls::Slide(const engine::Input& input) {
    float keys = 0;
    if (AnyHeld(input, {KeyCode::RightArrow, KeyCode::D, KeyCode::GamepadDpadRight})) keys += 1;
    if (AnyHeld(input, {KeyCode::LeftArrow, KeyCode::A, KeyCode::GamepadDpadLeft})) keys -= 1;
    slide_ = std::clamp(keys + input.gamepadStick().x, -1.0f, 1.0f);
    SwipeManager* s = swipe.Get();
    // A steady drag: the speed a finger moving evenly would give, each frame while held. The
    // swipe's own easing takes over once let go, as after a finger lifts.
    if (s && slide_ != 0) s->horizontalSpeed = slide_ * kSlideSpeed;
}

void DesktopControls::Update() {
    const engine::Input& input = world().GetSystem<engine::Input>();
    if (input.anyKeyDown())
        pointerLeads_ = false;
    else if (input.touchCount() > 0 || input.GetMouseButtonDown(0) || input.GetMouseButtonDown(1))
        pointerLeads_ = true;
    engine::GameObject* root = FocusRoot();
    if (root != focusRoot_.Get()) {
        focusRoot_ = root;
        focused_ = nullptr;
    }
    if (root) {
        slide_ = 0;
        int step = 0;
        if (AnyDown(input, {KeyCode::DownArrow, KeyCode::RightArrow, KeyCode::Tab, KeyCode::S,
                            KeyCode::D, KeyCode::GamepadDpadDown, KeyCode::GamepadDpadRight}))
            step = 1;
        if (AnyDown(input, {KeyCode::UpArrow, KeyCode::LeftArrow, KeyCode::W, KeyCode::A,
                            KeyCode::GamepadDpadUp, KeyCode::GamepadDpadLeft}))
            step = -1;
        MoveFocus(root, step);
        if (engine::Selectable* f = focused_.Get();
            f && AnyDown(input, {KeyCode::Return, KeyCode::Space, KeyCode::GamepadA})) {
            world().GetSystem<engine::EventSystem>().Press(*f);
        }
    } else {
        focused_ = nullptr;
        Slide(input);
    }

    if (world().IsSuspended()) {
        ShowRing();
        return;  // under an ad: only its close button
    }
    const bool back = AnyDown(input, {KeyCode::Escape, KeyCode::GamepadB});
    const bool pauseKey = AnyDown(input, {KeyCode::Escape, KeyCode::P, KeyCode::GamepadStart});
    RateMePanel* prompt = HoldingPrompt();
    auto* services = services_.Active(world());
    if (back && services && services->IsOpen()) {
        services->Close();
    } else if (back && prompt) {
        prompt->OnCancelButtonPressed();
    } else if (prompt) {
        // Play is held already: no pause on top of the prompt.
    } else if (pauseKey) {
        if (PausePanel* open = OpenPausePanel())
            open->Hide();
        else
            Pause();
    } else if (input.focusLost() && !OpenPausePanel()) {
        Pause();
    }
    ShowRing();
}

bool DesktopControls::RingShown() const {
    const engine::GameObject* r = ring_.Get();
    return r && r->activeSelf();
}

engine::Rect DesktopControls::RingRect() const {
    const engine::GameObject* r = ring_.Get();
    if (!r) return {};
    const auto* rt = r->GetComponent<engine::RectTransform>();
    return {rt->anchoredPosition.x, rt->anchoredPosition.y, rt->sizeDelta.x, rt->sizeDelta.y};
}

void DesktopControls::ShowRing() {
    engine::GameObject* r = ring_.Get();
    if (!r) return;
    const engine::Selectable* f = focused_.Get();
    const auto* target = f ? f->GetComponent<engine::RectTransform>() : nullptr;
    if (!target || pointerLeads_) {
        if (r->activeSelf()) r->SetActive(false);
        return;
    }
    const engine::Rect at = target->ScreenRect();
    auto* rt = r->GetComponent<engine::RectTransform>();
    rt->anchoredPosition = {at.x - kRingMargin, at.y - kRingMargin};
    rt->sizeDelta = {at.width + 2 * kRingMargin, at.height + 2 * kRingMargin};
    // The ring comes and goes with the panel it is on.
    const float alpha = engine::ui::GroupStateOf(f->gameObject()).alpha;
    for (const auto& h : ringEdges_) {
        if (engine::Image* e = h.Get()) e->color.a = kRing.a * alpha;
    }
    if (!r->activeSelf()) r->SetActive(true);
}

}  // namespace assembly
