#include "support/shaft_harness.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "assembly/shaft_scene.h"
#include "engine/input/input_frame.h"
#include "engine/runtime/shared_random.h"
#include "engine/ui/rect_transform.h"
#include "extensions/collections/i_list_extensions.h"
#include "gameplay/block_row.h"
#include "gameplay/level_loader.h"
#include "gameplay/shaft_geometry.h"

namespace harness {

Shaft::Shaft(Options options) : backend(QuietSettings(options.frameSeconds)) {
    engine::Random::InitState(options.seed);
    Extensions::IListExtensions::SetSeed(static_cast<int>(options.seed));
    backend.Attach(world);
    LevelSet levels =
        options.levels
            ? *options.levels
            : LevelLoader::LoadLevelSet(std::filesystem::path(ROWFALL_ASSETS_DIR) / "levels");
    assembly::RegisterShaftScene(world, std::move(levels), {options.playFlow});
    world.LoadSceneNow(assembly::kGameScene);
    Player& p = player();
    p.OnBounce.Add([this] { events.push_back("Bounce"); }, this);
    p.OnBlockColorChange.Add([this] { events.push_back("BlockColorChange"); }, this);
    p.OnBoost.Add([this] { events.push_back("Boost"); }, this);
    p.OnHitHard.Add([this] { events.push_back("HitHard"); }, this);
    p.OnDeath.Add([this] { events.push_back("Death"); }, this);
    p.OnWin.Add([this] { events.push_back("Win"); }, this);
}

Shaft::~Shaft() {
    // The handlers write to events, which is declared after world and so is destroyed before it.
    // Removing them here keeps a late event from reaching a dead list.
    if (auto* p = world.FindObjectOfType<Player>(true)) {
        for (auto* e : {&p->OnBounce, &p->OnBlockColorChange, &p->OnBoost, &p->OnHitHard,
                        &p->OnDeath, &p->OnWin}) {
            e->RemoveAll(this);
        }
    }
}

// Turns a failed lookup into an exception, so the accessors below can return references.
template <typename T>
static T& Require(engine::World& world) {
    T* found = world.FindObjectOfType<T>(true);
    if (!found) throw std::runtime_error("the shaft scene has no such component");
    return *found;
}

Player& Shaft::player() const {
    return Require<Player>(const_cast<engine::World&>(world));
}
LevelGenerator& Shaft::generator() const {
    return Require<LevelGenerator>(const_cast<engine::World&>(world));
}
SwipeManager& Shaft::swipe() const {
    return Require<SwipeManager>(const_cast<engine::World&>(world));
}
CameraControl& Shaft::camera() const {
    return Require<CameraControl>(const_cast<engine::World&>(world));
}
namespace {

// Depth-first in child order: a child is compared before its own children. An inactive child is
// skipped together with everything under it.
engine::GameObject* FindBelow(const engine::Transform& t, const std::string& name) {
    for (int i = 0; i < t.childCount(); ++i) {
        engine::GameObject& child = t.GetChild(i).gameObject();
        if (!child.activeInHierarchy()) continue;
        if (child.Name() == name) return &child;
        if (engine::GameObject* found = FindBelow(child.transform(), name)) return found;
    }
    return nullptr;
}

}  // namespace

bool Shaft::TapIn(const engine::GameObject& root, const std::string& name) {
    return TapOn(FindBelow(root.transform(), name));
}

bool Shaft::Tap(const std::string& nameOrPath) {
    return TapOn(world.Find(nameOrPath));
}

bool Shaft::TapOn(const engine::GameObject* target) {
    const auto* rect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    FingerDown(rect->ScreenRect().center());
    FingerUp();
    return true;
}

void Shaft::Touch(const rowfall::AutoPlayer::Finger& finger) {
    if (const std::optional<engine::InputFrame> input = finger.AsInput()) backend.Queue(*input);
}

void Shaft::Generate(const LevelDefinition& level) {
    generator().Generate(level);
    player().SetColor(level.color);
}

void Shaft::Step(int frames) {
    world.Step(frames);
}

// The condition is tested only after a step, so one that already holds still costs a frame, and a
// limit of 0 returns false without asking.
bool Shaft::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        world.Step();
        if (done()) return true;
    }
    return false;
}

bool Shaft::StepUntilEvent(const std::string& name, int maxFrames) {
    // Events recorded before the call don't count. The scan covers everything added since, so the
    // name is found even when several events arrive in one frame.
    std::size_t from = events.size();
    return StepUntil(
        [&] {
            for (std::size_t i = from; i < events.size(); ++i) {
                if (events[i] == name) return true;
            }
            return false;
        },
        maxFrames);
}

void Shaft::FingerDown(engine::Vector2 at) {
    finger_ = at;
    fingerDown_ = true;
    engine::InputFrame f;
    f.fingers.push_back({0, finger_, false, false});
    backend.Queue(f);
    world.Step();
}

void Shaft::FingerMoveBy(float dx) {
    // Movement adds to the last position, and the height stays where the finger was put down.
    finger_.x += dx;
    engine::InputFrame f;
    f.fingers.push_back({0, finger_, false, false});
    backend.Queue(f);
    world.Step();
}

void Shaft::FingerUp() {
    engine::InputFrame f;
    // Reports the last position with the third field set, so the release itself adds no movement.
    f.fingers.push_back({0, finger_, true, false});
    backend.Queue(f);
    fingerDown_ = false;
    world.Step();
}

float Shaft::PixelsPerUnit() const {
    const SwipeManager& s = swipe();
    // The inverse of pixels * multiplier * inverseScreenDpi: with 2 and 0.005, 100 pixels make one
    // unit.
    return 1.0f / (s.multiplier * s.inverseScreenDpi);
}

float Shaft::RowOffset(int row) const {
    generator().CatchUpAllRows();  // a far row stands still until it comes near
    return Slot(row, 0).transform().position().x - ShaftGeometry::kFirstSlotX;
}

float Shaft::ShiftRowsBy(float units, int maxFrames) {
    // The reference is slot 0 of the row below the ball (the rows far from it stand still until
    // they come near), unwrapped across the ring's seam.
    const int rows = static_cast<int>(generator().blockRows.size());
    const int row = std::clamp(player().CurrentRow(), 0, std::max(rows - 1, 0));
    auto position = [this, row] { return Slot(row, 0).transform().position().x; };
    float last = position();
    float moved = 0;
    auto track = [&] {
        float now = position();
        moved += ShaftGeometry::Wrap(now - last);
        last = now;
    };
    FingerDown({360, 640});
    track();
    for (int i = 0; i < maxFrames; ++i) {
        float remaining = units - moved;
        if (std::fabs(remaining) < 0.15f) break;
        // Half the remaining distance per frame, so the ease-out tail never overshoots far.
        float px = std::clamp(remaining * 0.5f, -1.5f, 1.5f) * PixelsPerUnit();
        FingerMoveBy(px);
        track();
    }
    FingerUp();
    track();
    for (int i = 0; i < 60 && swipe().horizontalSpeed != 0; ++i) {
        world.Step();
        track();
    }
    return moved;
}

// A bad index throws from at(), and a destroyed row or block throws here, so the reference is to a
// live block.
Block& Shaft::Slot(int row, int slot) const {
    BlockRow* r = generator().blockRows.at(static_cast<std::size_t>(row)).Get();
    if (!r) throw std::runtime_error("row destroyed");
    Block* b = r->blocks.at(static_cast<std::size_t>(slot)).Get();
    if (!b) throw std::runtime_error("block destroyed");
    return *b;
}

Block* Shaft::BlockUnderBall(int row) const {
    BlockRow* r = generator().blockRows.at(static_cast<std::size_t>(row)).Get();
    if (!r) return nullptr;
    // Destroyed blocks are skipped, and at exactly 1.5 on both sides the earlier slot wins.
    // Solidity isn't checked, so a hole can be returned.
    for (auto& h : r->blocks) {
        if (Block* b = h.Get(); b && std::fabs(b->transform().position().x) <= 1.5f) return b;
    }
    return nullptr;
}

// Holds a pointer to the caller's object, which must outlive the collision.
engine::Collision ContactWith(engine::GameObject& other) {
    engine::Collision c;
    c.gameObject = &other;
    return c;
}

// A block chance of 1 with no deadly blocks and no empty rows leaves nothing to the draw; fields
// not set here keep their defaults.
LevelDefinition PlainLevel(int rowCount, const std::string& name) {
    LevelDefinition l;
    l.name = name;
    l.color = BlockColor::Red;
    l.rowCount = rowCount;
    l.emptyRowCount = 0;
    l.blockChancePerRow = 1;
    l.deadlyBlocksChancePerRow = 0;
    return l;
}

void MakeHole(Block& b) {
    b.isDeadly = false;
    b.SetIsSolid(false);
    b.color = BlockColor::Black;
    // Called last in these three helpers, once the flags and the colour are in place.
    b.UpdateColor();
}

void MakeBlack(Block& b, bool safe) {
    b.isDeadly = false;
    b.SetIsSolid(true);
    b.color = BlockColor::Black;
    b.isSafe = safe;
    b.UpdateColor();
}

void MakeDeadly(Block& b, BlockColor color) {
    b.isDeadly = true;
    b.SetIsSolid(true);
    b.color = color;
    // Cleared so that a block earlier made safe by MakeBlack doesn't stay safe.
    b.isSafe = false;
    b.UpdateColor();
}

}  // namespace harness
