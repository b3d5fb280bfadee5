#include "gameplay/level_generator.h"

#include <algorithm>
#include <cmath>

#include "engine/errors.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "extensions/collections/i_list_extensions.h"
#include "extensions/collections/list_generator.h"
#include "gameplay/shaft_geometry.h"
#include "gameplay/swipe_manager.h"

void Goal::Light() {
    if (lighted) return;
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) {
        renderer->material().SetColor("_Color", engine::Color(0, 1, 0, 1) * 0.5f);
        renderer->material().SetColor("_RimColor", {0, 1, 0, 1});
    }
    // Set even when no renderer was found, so the lookup is not repeated.
    lighted = true;
}

float LevelGenerator::RowHeight(int rowIndex) {
    return ShaftGeometry::RowHeight(rowIndex);
}

void LevelGenerator::Generate(const LevelDefinition& levelDefinition) {
    blockRows.clear();
    engine::Transform& self = transform();
    for (int i = self.childCount() - 1; i >= 0; --i) world().Destroy(self.GetChild(i).gameObject());
    if (engine::GameObject* old = goal.Get()) world().Destroy(*old);

    for (int i = 0; i < levelDefinition.rowCount; ++i) {
        BlockRow& row = world().Instantiate(*blockRowTemplate, &self);
        row.transform().SetLocalPosition({0, RowHeight(i), 0});
        row.Generate(levelDefinition, i);
        blockRows.emplace_back(&row);
    }
    engine::GameObject& g = world().Instantiate(*goalTemplate, &self);
    g.transform().SetLocalPosition({0, RowHeight(levelDefinition.rowCount), 0});
    goal = &g;

    // Empty rows keep their place in the list (row numbers index it) and become rows of holes.
    // They are drawn on the shared list generator, never from row 0.
    std::vector<int> candidates =
        Extensions::ListGenerator::IntegerRange(1, levelDefinition.rowCount, 1);
    for (int i :
         Extensions::IListExtensions::RandomSubset(candidates, levelDefinition.emptyRowCount)) {
        blockRows[static_cast<std::size_t>(i)]->MakeEmpty();
    }

    // Every row stands at rest, the shaft's slide too; the near ones are found at the next step.
    slide_ = BlockRow::Slide::AtRest();
    step_ = 0;
    near_ = {};
    onTheirOwn_.clear();
    standing_.assign(blockRows.size(), Standing{});
    everyRow_ = !CanLeaveRowsBehind();
    if (everyRow_) return;
    for (std::size_t i = 0; i < blockRows.size(); ++i) {
        const BlockRow& row = *blockRows[i];
        if (row.StandsAt(slide_)) {
            standing_[i].stamp = row.MoveStamp();
        } else {
            standing_[i].step = kOnItsOwn;
            onTheirOwn_.push_back(static_cast<int>(i));
        }
    }
}

namespace {

// How far the ball can go in one frame's physics steps (up to eight, at most 0.54 units each),
// with its radius and a block's half height, rounded up to rows: the rows it may meet.
constexpr float kBallReach = 2 * ShaftGeometry::kRowPitch;
// How far the camera can follow the ball in a frame, and the view's shake.
constexpr float kViewMargin = ShaftGeometry::kRowPitch;
// Half the depth of a row (blocks are 2.9 deep, their colliders a slot wide), rounded up.
constexpr float kRowHalfDepth = ShaftGeometry::kSlotWidth;
// Half a row's height, its blocks' reference points included, rounded up.
constexpr float kRowHalfHeight = 1.0f;

}  // namespace

bool LevelGenerator::CanLeaveRowsBehind() const {
    const engine::Transform* b = ball.Get();
    const engine::Camera* cam = camera.Get();
    // Rows added to the list by other code have no standing: every row slides then.
    if (!b || !cam || standing_.size() != blockRows.size()) return false;
    const engine::Transform& self = transform();
    if (!self.translationOnly()) return false;
    const engine::Vector3 p = self.position();
    return p.y == 0 && p.z == 0 && cam->transform().rotation() == engine::Quaternion::Identity();
}

LevelGenerator::Range LevelGenerator::NearRows() const {
    const int n = static_cast<int>(blockRows.size());
    const Range all{0, n};
    const engine::Camera& cam = *camera;
    const float y = ball->position().y;
    float lo = y - kBallReach, hi = y + kBallReach;
    // The camera's view between the planes in front of and behind the rows: an unturned camera
    // sees, at a distance d, the heights from its own plus (v - 0.5 - lens shift) * 2 * half
    // height, for v from 0 to 1 over its rectangle.
    const engine::Vector3 c = cam.transform().position();
    const float near = -kRowHalfDepth - c.z, far = kRowHalfDepth - c.z;
    if (!(near > 0)) return all;  // the camera stands among the rows
    // The same field of view every frame: its tangent once.
    if (!(cam.fieldOfView == tanFov_)) {
        tanFov_ = cam.fieldOfView;
        tanHalf_ = std::tan(cam.fieldOfView * 0.5f * 3.14159265f / 180.0f);
    }
    const float tanHalf = tanHalf_;
    for (float d : {near, far}) {
        const float halfH = cam.orthographic ? cam.orthographicSize : d * tanHalf;
        lo = std::min(lo, c.y + (-0.5f - cam.lensShift.y) * 2 * halfH - kViewMargin);
        hi = std::max(hi, c.y + (0.5f - cam.lensShift.y) * 2 * halfH + kViewMargin);
    }
    lo -= kRowHalfHeight;
    hi += kRowHalfHeight;
    if (!std::isfinite(lo) || !std::isfinite(hi)) return all;
    // Row i stands at height -(i + kRowsAboveFirst) * pitch: the rows between hi and lo.
    const auto rowAt = [](float height) {
        return -height / ShaftGeometry::kRowPitch -
               static_cast<float>(ShaftGeometry::kRowsAboveFirst);
    };
    const float first = std::ceil(rowAt(hi)), last = std::floor(rowAt(lo));
    const float clampedFirst = std::clamp(first, 0.0f, static_cast<float>(n));
    const float clampedEnd = std::clamp(last + 1, clampedFirst, static_cast<float>(n));
    return {static_cast<int>(clampedFirst), static_cast<int>(clampedEnd)};
}

bool LevelGenerator::BallWithinNearRows() const {
    const int n = static_cast<int>(blockRows.size());
    const float y = ball->position().y;
    const bool above = near_.lo == 0 || y < RowHeight(near_.lo - 1) - ShaftGeometry::kRowPitch;
    const bool below = near_.hi >= n || y > RowHeight(near_.hi) + ShaftGeometry::kRowPitch;
    return near_.lo < near_.hi && above && below;
}

void LevelGenerator::Bring(int i) {
    Standing& s = standing_[static_cast<std::size_t>(i)];
    if (s.step == kOnItsOwn || s.step == kStill || s.step == step_) return;
    BlockRow* row = blockRows[static_cast<std::size_t>(i)].Get();
    if (!row) {
        s.step = kStill;
        return;
    }
    if (row->MoveStamp() != s.stamp) {
        // Moved by other code while it stood aside: it slides on its own from where it is now.
        s.step = kOnItsOwn;
        return;
    }
    row->PutAt(slide_);
    s.step = step_;
    s.stamp = row->MoveStamp();
}

void LevelGenerator::PutAside(int i) {
    Standing& s = standing_[static_cast<std::size_t>(i)];
    BlockRow* row = blockRows[static_cast<std::size_t>(i)].Get();
    if (!row || row->blocks.empty()) {
        s.step = kStill;  // gone, or broken: it never slides again
    } else if (row->StandsAt(slide_)) {
        s.step = step_;
        s.stamp = row->MoveStamp();
    } else {
        s.step = kOnItsOwn;
        onTheirOwn_.push_back(i);
    }
}

void LevelGenerator::SetNear(Range next) {
    const Range prev = near_;
    if (next.lo == prev.lo && next.hi == prev.hi) return;  // the same rows: nothing comes or goes
    const auto in = [](const Range& r, int i) { return i >= r.lo && i < r.hi; };
    for (int i = prev.lo; i < prev.hi; ++i) {
        if (!in(next, i)) PutAside(i);
    }
    for (int i = next.lo; i < next.hi; ++i) {
        if (in(prev, i)) continue;
        if (standing_[static_cast<std::size_t>(i)].step == kOnItsOwn) {
            std::erase(onTheirOwn_, i);  // slid with the near rows now
        } else {
            Bring(i);
        }
    }
    near_ = next;
}

void LevelGenerator::CatchUpAllRows() {
    if (everyRow_) return;
    const int known = static_cast<int>(std::min(blockRows.size(), standing_.size()));
    for (int i = 0; i < known; ++i) {
        if (i >= near_.lo && i < near_.hi) continue;
        Bring(i);
        if (standing_[static_cast<std::size_t>(i)].step == kOnItsOwn &&
            std::find(onTheirOwn_.begin(), onTheirOwn_.end(), i) == onTheirOwn_.end())
            onTheirOwn_.push_back(i);
    }
}

void LevelGenerator::SlideEveryRow() {
    CatchUpAllRows();
    everyRow_ = true;
    near_ = {0, static_cast<int>(blockRows.size())};
    onTheirOwn_.clear();
}

std::size_t LevelGenerator::slidingRowCount() const {
    if (everyRow_) return blockRows.size();
    return static_cast<std::size_t>(near_.hi - near_.lo) + onTheirOwn_.size();
}

void LevelGenerator::FixedUpdate() {
    if (everyRow_ || blockRows.empty()) return;
    if (!CanLeaveRowsBehind()) {
        SlideEveryRow();
    } else if (!BallWithinNearRows()) {
        SetNear(NearRows());
    }
}

void LevelGenerator::MakeRowSafe(int rowIndex) {
    // An index outside the list throws, while a row that has been destroyed is passed over
    // quietly.
    if (rowIndex < 0 || rowIndex >= static_cast<int>(blockRows.size())) {
        throw engine::ArgumentOutOfRangeException(
            "Index was out of range. Must be non-negative and less than the size of the "
            "collection.",
            "index");
    }
    if (BlockRow* row = blockRows[static_cast<std::size_t>(rowIndex)].Get()) row->MakeSafe();
}

void LevelGenerator::Update() {
    SwipeManager* swipe = swipeManager.Get();
    const bool slides = world().time().timeScale() > 0.1f && swipe && !swipe->IsStopped();
    const float speed = slides ? swipe->HorizontalSpeed() : 0.0f;
    if (!everyRow_ && (!CanLeaveRowsBehind() || !std::isfinite(speed))) SlideEveryRow();
    if (everyRow_) {
        if (speed == 0) return;  // rows at rest: nothing moves, nothing to pay for
        for (auto& h : blockRows) {
            if (BlockRow* row = h.Get()) row->Move(speed);
        }
        return;
    }
    if (speed != 0) {
        slide_.Advance(speed, transform().position().x);
        ++step_;
        for (int i = near_.lo; i < near_.hi; ++i) {
            if (BlockRow* row = blockRows[static_cast<std::size_t>(i)].Get()) row->Move(speed);
        }
        for (int i : onTheirOwn_) {
            if (BlockRow* row = blockRows[static_cast<std::size_t>(i)].Get()) row->Move(speed);
        }
    }
    SetNear(NearRows());
}
