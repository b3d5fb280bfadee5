#include "app/auto_player.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/input/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/block_row.h"
#include "gameplay/level_generator.h"
#include "gameplay/player.h"
#include "gameplay/shaft_geometry.h"
#include "gameplay/swipe_manager.h"
#include "interface/canvas_manager.h"
#include "interface/logo_group.h"
#include "interface/panels/rate_me_panel.h"
#include "interface/panels/retry_panel.h"
#include "interface/panels/win_panel.h"
#include "sdk/ads/ad_host.h"
#include "sdk/ads/ad_screen_presenter.h"
#include "sdk/game_services/social_platform.h"

namespace rowfall {
namespace {

// A tap on the button would press it now: it takes presses and no canvas group lets touches
// through it (a panel still sliding in does). The groups are looked up once for both.
bool Reachable(const engine::Button& b) {
    if (!b.interactable || !b.isActiveAndEnabled()) return false;
    const engine::ui::GroupState groups = engine::ui::GroupStateOf(b.gameObject());
    return groups.interactable && groups.blocksRaycasts;
}

// The first button named name at or below root, on active objects, as a walk meets them.
engine::Button* FirstButtonNamed(const engine::GameObject& root, std::string_view name) {
    for (engine::Button* b : root.GetComponentsInChildren<engine::Button>()) {
        if (b->gameObject().Name() == name) return b;
    }
    return nullptr;
}

// A panel on the screen: open and not on its way out.
bool IsOpen(const Panel& panel) {
    const engine::Animator* a = panel.animator.Get();
    return panel.gameObject().activeInHierarchy() && (!a || a->GetBool("Shown"));
}

}  // namespace

std::optional<engine::InputFrame> AutoPlayer::Finger::AsInput() const {
    if (action == Action::None) return std::nullopt;
    engine::InputFrame input;
    input.fingers.push_back({0, position, action == Action::Up, false});
    return input;
}

AutoPlayer::AutoPlayer(float skill, std::uint32_t seed, bool reckless)
    : skill_(std::clamp(skill, 0.0f, 1.0f)),
      random_(static_cast<std::int32_t>(seed & 0x7fffffff)),
      reckless_(reckless) {}

bool AutoPlayer::Find(engine::World& world) {
    if (!player_ || !generator_ || !swipe_) {
        player_ = world.FindObjectOfType<Player>();
        generator_ = world.FindObjectOfType<LevelGenerator>();
        swipe_ = world.FindObjectOfType<SwipeManager>();
        canvas_ = world.FindObjectOfType<CanvasManager>();
        logo_ = world.FindObjectOfType<LogoGroup>(true);
        servicesButton_ = nullptr;
        if (engine::GameObject* b = world.Find("GameServicesButton"))
            servicesButton_ = b->GetComponent<engine::Button>();
        events_ = &world.GetSystem<engine::EventSystem>();
        decidedRow_ = -1;
    }
    return player_ && generator_ && swipe_;
}

AutoPlayer::Finger AutoPlayer::Lift() {
    if (!down_) return {};
    down_ = false;
    tapping_ = false;
    return {Action::Up, position_};
}

AutoPlayer::Finger AutoPlayer::Tap(const engine::Button& button) {
    if (down_) return Lift();  // a drag in progress ends first
    const auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
    const engine::Vector2 at = rect ? rect->ScreenRect().center() : engine::Vector2{};
    // A button still sliding into place would leave the finger behind before it lifts, and a
    // player looks before pressing: press once the button has stood still for a moment.
    const bool same = aim_ && aim_->x == at.x && aim_->y == at.y;
    aimFrames_ = same ? aimFrames_ + 1 : 0;
    aim_ = at;
    if (aimFrames_ < kLookFrames) return {};
    aim_.reset();
    aimFrames_ = 0;
    position_ = at;
    down_ = true;
    tapping_ = true;
    return {Action::Down, position_};
}

bool AutoPlayer::Sight::Holds(std::int64_t rootId, const engine::EventSystem* events) const {
    return made && events && root == rootId && version == events->structureVersion() &&
           renames == engine::Object::RenameCount();
}

void AutoPlayer::Sight::Made(std::int64_t rootId, const engine::EventSystem* events) {
    made = events != nullptr;
    root = rootId;
    version = events ? events->structureVersion() : 0;
    renames = engine::Object::RenameCount();
}

engine::Button* AutoPlayer::FindButton(ButtonSight& sight, const engine::GameObject& root,
                                       std::string_view name) {
    engine::Button* b = sight.button.Get();
    // Reparenting moves no count: the button found must still be below the root (and on an
    // active object, as a walk would meet it).
    const bool still = !sight.found || (b && b->gameObject().activeInHierarchy() &&
                                        b->transform().IsChildOf(root.transform()));
    if (!sight.Holds(root.InstanceId(), events_) || !still) {
        b = FirstButtonNamed(root, name);
        sight.found = b != nullptr;
        sight.button = b;
        sight.Made(root.InstanceId(), events_);
    }
    return b && Reachable(*b) ? b : nullptr;
}

template <class T>
T* AutoPlayer::OpenPanel(PanelSight<T>& sight, const CanvasManager& canvas) {
    engine::Transform* holder = canvas.panelHolder.Get();
    if (!holder) return nullptr;
    if (!sight.Holds(holder->InstanceId(), events_)) {
        sight.panels.clear();
        for (T* panel : holder->gameObject().template GetComponentsInChildren<T>())
            sight.panels.emplace_back(panel);
        sight.Made(holder->InstanceId(), events_);
    }
    for (const engine::Handle<T>& h : sight.panels) {
        T* panel = h.Get();
        if (panel && IsOpen(*panel) && panel->transform().IsChildOf(*holder)) return panel;
    }
    return nullptr;
}

bool AutoPlayer::Attend(engine::World& world, Finger& finger) {
    // A tap ends on the frame after it began.
    if (tapping_) {
        finger = Lift();
        return true;
    }
    // A full-screen ad covers everything: watch it, close it when it lets us.
    sdk::AdHost* host = adHost_.Get();
    if (!host || &host->world() != &world) {
        host = &sdk::AdHost::Of(world);
        adHost_ = sdk::AdHostRef(*host);
    }
    if (const sdk::AdScreenPresenter* screen = host->DefaultPresenter()) {
        if (const sdk::FullScreenAd* ad = screen->Current()) {
            const bool rewarded = ad->kind == sdk::FullScreenAdKind::RewardedVideo;
            engine::Button* close = FindButton(close_, screen->gameObject(), "Close");
            if (close && screen->IsCloseButtonShown() && (!rewarded || screen->HasFinished())) {
                finger = Tap(*close);
            } else {
                finger = Lift();
            }
            return true;
        }
    }
    if (LogoGroup* logo = logo_.Get()) {
        const engine::Animator* a = logo->animator.Get();
        if (a && a->GetBool("Shown")) {
            auto* b = logo->GetComponent<engine::Button>();
            finger = b && Reachable(*b) ? Tap(*b) : Lift();
            return true;
        }
    }
    CanvasManager* canvas = canvas_.Get();
    if (!canvas) return false;
    if (RateMePanel* rate = OpenPanel(ratePanels_, *canvas)) {
        engine::Button* b = FindButton(cancel_, rate->gameObject(), "CancelButton");
        finger = b ? Tap(*b) : Lift();
        return true;
    }
    if (RetryPanel* retry = OpenPanel(retryPanels_, *canvas)) {
        const engine::Image* ring = retry->repeatImage.Get();
        const bool offerStands = ring ? ring->fillAmount() > 0 : false;
        engine::Button* press = nullptr;
        // A reckless player never continues: it lets the offer run out, then restarts.
        const bool continuing = !reckless_ && offerStands && continued_.Get() != retry;
        if (continuing) {
            press = FindButton(repeat_, retry->gameObject(), "RepeatButton");
        } else if (!offerStands) {
            press = FindButton(retry_, retry->gameObject(), "RetryButton");
        }
        finger = press ? Tap(*press) : Lift();  // else: the rewarded video is on its way
        if (continuing && finger.action == Action::Down) continued_ = retry;
        return true;
    }
    if (WinPanel* win = OpenPanel(winPanels_, *canvas)) {
        engine::Button* b = FindButton(next_, win->gameObject(), "NextButton");
        finger = b ? Tap(*b) : Lift();
        return true;
    }
    if (!signInPressed_ && !sdk::game_services::Social::IsLocalUserAuthenticated()) {
        if (engine::Button* b = servicesButton_.Get(); b && Reachable(*b)) {
            finger = Tap(*b);
            if (finger.action == Action::Down) signInPressed_ = true;
            return true;
        }
    }
    return false;
}

AutoPlayer::Finger AutoPlayer::Think(engine::World& world) {
    if (!Find(world)) return Lift();
    Finger finger;
    if (Attend(world, finger)) return finger;
    return Play(world);
}

float AutoPlayer::PlanShift(const Player& ball, const LevelGenerator& generator, bool reckless) {
    const Player* player = &ball;
    if (player->isDead || player->isWin) return 0;
    int row = std::max(0, player->CurrentRow());
    if (row >= static_cast<int>(generator.blockRows.size())) return 0;
    BlockRow* blockRow = generator.blockRows[static_cast<std::size_t>(row)].Get();
    if (!blockRow || blockRow->blocks.empty()) return 0;

    // Close above the row and falling: whatever is under the ball now is what it meets; moving
    // could only bring a worse slot under it mid-landing.
    float rowTop = blockRow->transform().position().y + 0.5f;
    float gap = player->transform().position().y - rowTop;
    if (gap < 1.6f && player->verticalSpeed < 0) return 0;

    const bool smashing = player->CurrentBoost() >= 5;
    float best = 0;
    float bestCost = std::numeric_limits<float>::max();
    for (auto& h : blockRow->blocks) {
        Block* b = h.Get();
        if (!b) continue;
        float cost;
        if (reckless) {
            // The nearest deadly block; else a black one that a bounce turns deadly for the next
            // landing; else a hole on the way to one below; a safe block last.
            cost = !b->IsSolid() ? 8.0f : b->IsDeadly() ? 0.0f : !b->IsSafe() ? 4.0f : 16.0f;
        } else if (!b->IsSolid()) {
            cost = 0;  // a hole (coloured or not, it is a trigger): a boost and a row closer
        } else if (smashing) {
            cost = 0.5f;  // five boosts break whatever is below
        } else if (!b->IsDeadly()) {
            cost = 16;  // a black block: a safe bounce, but no way down; any hole is better
        } else {
            continue;  // deadly
        }
        // The distance only adds to the cost: a block that cannot beat the best so far needs no
        // look at where it stands.
        if (!(cost < bestCost)) continue;
        float d = ShaftGeometry::Wrap(-b->transform().position().x);
        cost += std::fabs(d);
        if (cost < bestCost) {
            bestCost = cost;
            best = d;
        }
    }
    return bestCost == std::numeric_limits<float>::max() ? 0 : best;
}

float AutoPlayer::Aim(const Player& player, const LevelGenerator& generator) {
    const int row = player.CurrentRow();
    // A decision lasts for one landing: a new row below, or a bounce on the same row, asks again.
    const bool rising = player.verticalSpeed > 0;
    const bool bounced = rising && !rising_;
    rising_ = rising;
    if (row != decidedRow_ || bounced) {
        decidedRow_ = row;
        wrong_ = false;
        mistake_ = nullptr;
        const int index = std::max(0, row);
        if (skill_ < 1 && index < static_cast<int>(generator.blockRows.size()) &&
            random_.NextDouble() >= skill_) {
            if (BlockRow* r = generator.blockRows[static_cast<std::size_t>(index)].Get();
                r && !r->blocks.empty()) {
                // The wrong call: a coloured block under the ball when the row has one, else a
                // landing on a black one (which the bounce colours), else any slot.
                std::vector<engine::Handle<Block>> deadly, black;
                for (const auto& h : r->blocks) {
                    const Block* b = h.Get();
                    if (!b || !b->IsSolid()) continue;
                    (b->IsDeadly() ? deadly : black).push_back(h);
                }
                const auto& pool = !deadly.empty() ? deadly : !black.empty() ? black : r->blocks;
                wrong_ = true;
                mistake_ = pool[static_cast<std::size_t>(
                    random_.Next(static_cast<std::int32_t>(pool.size())))];
            }
        }
    }
    if (wrong_) {
        const Block* b = mistake_.Get();
        if (!b || player.isDead || player.isWin) return 0;
        const float gap = player.transform().position().y - b->transform().position().y;
        if (gap < 2.1f && player.verticalSpeed < 0) return 0;  // landing: hold still
        return ShaftGeometry::Wrap(-b->transform().position().x);
    }
    return PlanShift(player, generator, reckless_);
}

AutoPlayer::Finger AutoPlayer::Play(engine::World& world) {
    const auto& screen = world.GetSystem<engine::Screen>();
    const float width = static_cast<float>(screen.width());
    const engine::Vector2 home{width * 0.5f, static_cast<float>(screen.height()) * 0.35f};
    SwipeManager* swipe = swipe_.Get();
    Player* player = player_.Get();
    bool playing = !swipe->IsStopped() && !player->isDead && !player->isWin &&
                   !world.IsSuspended() && world.time().timeScale() > 0.1f;
    // Skill 0 is the player who never drags: it answers the screen but leaves the rows alone.
    if (!playing || (skill_ <= 0 && !reckless_)) return Lift();
    if (!down_) {
        down_ = true;
        position_ = home;
        return {Action::Down, position_};
    }
    float shift = Aim(*player, *generator_);
    // The rows keep gliding for a few frames after the finger stops: once that glide covers the
    // rest of the way, hold the finger still and let them coast.
    float glide = swipe->horizontalSpeed * 3.0f;
    if (std::fabs(shift) < 0.25f || (glide * shift > 0 && std::fabs(glide) >= std::fabs(shift))) {
        return {Action::Move, position_};
    }
    float unitsThisFrame = std::clamp(shift * 0.35f, -1.2f, 1.2f);
    float pixels = unitsThisFrame / (swipe->multiplier * swipe->inverseScreenDpi);
    engine::Vector2 next{position_.x + pixels, position_.y};
    if (next.x < width * 0.08f || next.x > width * 0.92f) {
        // Out of room on the screen: lift the finger and put it down again in the middle.
        return Lift();
    }
    position_ = next;
    return {Action::Move, position_};
}

}  // namespace rowfall
