#include "sdk/ads/ui_ad_presenter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_helpers.h"
#include "sdk/stand_in_ui.h"

namespace sdk {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

const char* KindTitle(FullScreenAdKind kind) {
    switch (kind) {
        case FullScreenAdKind::Interstitial:
            return "Interstitial ad";
        case FullScreenAdKind::RewardedVideo:
            return "Rewarded video";
        case FullScreenAdKind::Video:
            return "Video ad";
    }
    return "Ad";
}

// Sets the label to head + tail unless it reads so already: the ad's labels are set every frame
// of it, and most frames change none of them.
void SetText(engine::Text& label, std::string_view head, std::string_view tail = {}) {
    const std::string& now = label.text;
    // With the sizes equal, the prefix and the suffix meet without overlapping, so the two tests
    // prove equality without building the joined string.
    if (now.size() == head.size() + tail.size() && now.starts_with(head) && now.ends_with(tail))
        return;
    std::string text;
    text.reserve(head.size() + tail.size());
    text.append(head).append(tail);
    label.text = std::move(text);
}

std::string Seconds(double seconds) {
    // Rounds up, so a countdown reads 1 s until its very end: 2.1 gives 3. The small subtraction
    // absorbs floating-point error, so 3.0000001 gives 3 and not 4, and a time already past gives
    // 0.
    int whole = std::max(0, static_cast<int>(std::ceil(seconds - 1e-6)));
    return std::to_string(whole) + " s";
}

// Anchors are fractions of the parent, with y = 1 at the top. A name not listed, the empty one
// included, puts the banner at the bottom centre.
Vector2 BannerAnchor(const std::string& position) {
    if (position == "Top") return {0.5f, 1};
    if (position == "TopLeft") return {0, 1};
    if (position == "TopRight") return {1, 1};
    if (position == "BottomLeft") return {0, 0};
    if (position == "BottomRight") return {1, 0};
    if (position == "Center") return {0.5f, 0.5f};
    return {0.5f, 0};
}

// Banner sizes are in dots; the reference canvas is 720 units over a phone's 360 dots.
constexpr float kUnitsPerDot = 2;

}  // namespace

void UiAdPresenter::Awake() {
    Build();
}

void UiAdPresenter::Build() {
    if (built_) return;
    built_ = true;
    GameObject& self = gameObject();
    stand_in_ui::OverlayCanvas(self, kSortingOrder);

    // The ad covers the game and takes every touch meant for it.
    // In the game's own style: the ink of its texts as the ground, its accent for what to press.
    Color ground = stand_in_ui::kInk;
    ground.a = 0.97f;
    GameObject& ad = stand_in_ui::CoverLayer(self, "FullScreenAd", ground);
    using engine::TextAnchor;
    network_ = &stand_in_ui::Label(ad, "Network", {0.5f, 1}, {0, -40}, {680, 48}, 28,
                                   TextAnchor::MiddleCenter, Color(0.7f, 0.7f, 0.75f, 1));
    title_ = &stand_in_ui::Label(ad, "Title", {0.5f, 0.5f}, {0, 80}, {680, 80}, 56,
                                 TextAnchor::MiddleCenter, Color::White(), engine::FontStyle::Bold);
    countdown_ = &stand_in_ui::Label(ad, "Countdown", {0.5f, 0.5f}, {0, -40}, {680, 60}, 36,
                                     TextAnchor::MiddleCenter, stand_in_ui::kAccent);
    engine::Text* closeLabel = nullptr;
    engine::Button& close =
        stand_in_ui::PressButton(ad, "Close", {1, 1}, {-24, -24}, {180, 80}, 32, &closeLabel);
    close.onClick.AddPersistentListener(*this, &UiAdPresenter::OnCloseButton);
    closeLabel_ = closeLabel;
    adRoot_ = &ad;
    closeButton_ = &close.gameObject();

    GameObject& banners = engine::ui::CreateUIObject(world(), "Banners", &self.transform());
    engine::ui::RectOf(banners).Stretch();
    bannersRoot_ = &banners;
    OnScreenChanged();
}

void UiAdPresenter::OnCloseButton() {
    PressClose();
}

void UiAdPresenter::OnScreenChanged() {
    // A change may arrive before Awake. Build then runs this method once itself, and the pass
    // below finds the objects already in place.
    if (!built_) Build();
    ShowAd();
    SyncBanners();
}

void UiAdPresenter::ShowAd() {
    GameObject* ad = adRoot_.Get();
    if (!ad) return;
    const FullScreenAd* current = Current();
    if (!current) {
        if (ad->activeSelf()) ad->SetActive(false);
        return;
    }
    if (!ad->activeSelf()) ad->SetActive(true);
    // Read once, so that the countdown text and the button's visibility agree within one pass.
    const bool closable = IsCloseButtonShown();
    const double elapsed = Elapsed();
    // The escaped bytes are a middle dot in UTF-8; the space after them also ends the hex escape,
    // which would otherwise swallow a following hex digit.
    if (engine::Text* t = network_.Get()) SetText(*t, current->network, " \xC2\xB7 Test ad");
    if (engine::Text* t = title_.Get()) SetText(*t, KindTitle(current->kind));
    if (engine::Text* t = countdown_.Get()) {
        const double toEnd = current->durationSeconds - elapsed;
        // A rewarded video counts down to its reward, a plain video first to its skip button and
        // then to its end, and the rest straight to the end. A 30 s Video closable after 5 s reads
        // "Skip in 4 s" at 1.2 s and "Ends in 25 s" at 5 s.
        if (current->kind == FullScreenAdKind::RewardedVideo) {
            t->text = HasFinished() ? "Reward earned" : "Reward in " + Seconds(toEnd);
        } else if (current->kind == FullScreenAdKind::Video && !closable) {
            t->text = "Skip in " + Seconds(current->closableAfterSeconds - elapsed);
        } else {
            t->text = HasFinished() ? "" : "Ends in " + Seconds(toEnd);
        }
    }
    if (engine::Text* t = closeLabel_.Get()) {
        t->text = current->kind == FullScreenAdKind::Video && !HasFinished() ? "Skip" : "Close";
    }
    if (GameObject* close = closeButton_.Get(); close && close->activeSelf() != closable) {
        close->SetActive(closable);
    }
}

void UiAdPresenter::SyncBanners() {
    GameObject* root = bannersRoot_.Get();
    if (!root) return;
    // The two lists are read as parallel: entry i of both must describe the same banner, so
    // nothing may add or remove banners between these calls.
    const std::vector<int> keys = BannerKeys();
    const std::vector<BannerAd> shown = VisibleBanners();
    for (auto it = banners_.begin(); it != banners_.end();) {
        if (std::find(keys.begin(), keys.end(), it->first) == keys.end()) {
            if (GameObject* go = it->second.Get()) world().DestroyImmediate(*go);
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = banners_.erase(it);
        } else {
            ++it;
        }
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int key = keys[i];
        const BannerAd& banner = shown[i];
        // The count test keeps operator[] from inserting an empty entry, and the handle test lets
        // a banner whose object has gone be made again. Size, position and text are taken only
        // when the object is made.
        if (banners_.count(key) && banners_[key]) continue;
        const Vector2 anchor = BannerAnchor(banner.position);
        // A banner of 320 x 50 dots becomes 640 x 100 canvas units.
        const Vector2 size{static_cast<float>(banner.width) * kUnitsPerDot,
                           static_cast<float>(banner.height) * kUnitsPerDot};
        GameObject& go = engine::ui::CreateAnchored(*root, ("Banner" + std::to_string(key)).c_str(),
                                                    anchor, {0, 0}, size);
        if (banner.width == 0) {  // the screen's width
            // Anchoring to both side edges with no extra width makes the strip as wide as its
            // parent. This overrides the x of the chosen anchor and keeps its y, so "TopLeft" and
            // "Top" give the same strip.
            RectTransform& rt = engine::ui::RectOf(go);
            rt.anchorMin.x = 0;
            rt.anchorMax.x = 1;
            rt.sizeDelta.x = 0;
        }
        go.AddComponent<engine::Image>().color = Color(0.92f, 0.92f, 0.95f, 1);
        go.AddComponent<engine::Button>().onClick.AddPersistentListener(
            *this, [key](UiAdPresenter& presenter) { presenter.TapBanner(key); });
        GameObject& text = engine::ui::CreateUIObject(world(), "Label", &go.transform());
        engine::ui::RectOf(text).Stretch();
        engine::ui::AddLabel(text, 24, engine::TextAnchor::MiddleCenter,
                             Color(0.2f, 0.2f, 0.25f, 1))
            .text = banner.network + " test banner";
        banners_[key] = &go;
    }
}

}  // namespace sdk
