#include "gameplay/block_row.h"

#include <cmath>
#include <utility>

#include "engine/runtime/string_hash.h"
#include "engine/runtime/system_random.h"
#include "gameplay/shaft_geometry.h"

std::int32_t BlockRow::Seed(const LevelDefinition& levelDefinition, int row) {
    auto sum = static_cast<std::uint32_t>(engine::StringHash(levelDefinition.name)) +
               static_cast<std::uint32_t>(row);
    return static_cast<std::int32_t>(sum);
}

namespace {

void MakeHole(Block& b) {
    b.isDeadly = false;
    b.SetIsSolid(false);
    b.color = BlockColor::Black;
    b.UpdateColor();
}

}  // namespace

void BlockRow::Generate(const LevelDefinition& levelDefinition, int row) {
    rowIndex = row;
    engine::SystemRandom random(Seed(levelDefinition, row));
    blocks.clear();
    const bool firstRow = row == 0;
    const bool templateSafe = blockTemplate->isSafe;
    std::vector<engine::Handle<Block>> working;
    working.reserve(kSlots);
    for (int i = 0; i < kSlots; ++i) {
        Block& block = world().Instantiate(*blockTemplate, &transform());
        double blockChance = (firstRow && i == 4) ? 1.0 : levelDefinition.blockChancePerRow;
        if (random.NextDouble() < blockChance) {
            double deadlyChance = firstRow ? 0.0 : levelDefinition.deadlyBlocksChancePerRow;
            if (random.NextDouble() < deadlyChance) {
                block.isDeadly = true;
                block.SetIsSolid(true);
                block.color = levelDefinition.color;
            } else {
                block.isDeadly = false;
                block.SetIsSolid(true);
                block.color = BlockColor::Black;
            }
            block.UpdateColor();
            block.isSafe = templateSafe || firstRow;
            if (firstRow || templateSafe) {
                block.isDeadly = false;
                block.UpdateColor();
            }
        } else {
            MakeHole(block);
        }
        block.transform().SetLocalPosition({ShaftGeometry::SlotX(i), 0, 0});
        working.emplace_back(&block);
    }
    int solid = 0;
    for (auto& b : working) solid += b->isSolid ? 1 : 0;
    if (solid >= 7) {
        for (int k = 0; k < 2; ++k)
            MakeHole(*working[static_cast<std::size_t>(random.Next(kSlots))]);
    }
    blocks = std::move(working);
    ringHead_ = 0;
    for (auto& b : blocks) b->OnHitHard.Add(this, &BlockRow::OnBlockHittedHard);
}

void BlockRow::MakeSafe() {
    for (auto& h : blocks) {
        if (Block* b = h.Get()) {
            b->isDeadly = false;
            b->isSafe = true;
            b->UpdateColor();
        }
    }
}

void BlockRow::MakeEmpty() {
    for (auto& h : blocks) {
        if (Block* b = h.Get()) MakeHole(*b);
    }
}

void BlockRow::Move(float horizontalSpeed) {
    if (blocks.empty()) return;
    engine::Transform& t = transform();
    if (t.rotation() == engine::Quaternion::Identity() && std::isfinite(horizontalSpeed)) {
        t.Translate({horizontalSpeed, 0, 0});
    } else {
        t.Translate(t.TransformDirection({horizontalSpeed, 0, 0}));
    }
    // Under a plain row, an unturned block's world x is the row's plus its own, as the transform
    // works it out: the wrap test needs no world values of the blocks.
    const float rowX = t.position().x;
    if (!t.translationOnly() || !WrapLeadingBlocks(horizontalSpeed, rowX)) {
        // Turned, scaled or gone blocks: each is tested on its own, and the ring's order is
        // found again from where they stand.
        for (auto& h : blocks) {
            if (Block* b = h.Get()) b->WrapAround(horizontalSpeed);
        }
        float leftmost = 0;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            Block* b = blocks[i].Get();
            if (!b) continue;
            float x = b->transform().localPosition().x;
            if (i == 0 || x < leftmost) {
                leftmost = x;
                ringHead_ = i;
            }
        }
    }
    // The row's own offset is kept within one ring width of where it started, its blocks taking
    // the difference, so that no position grows without bound (and loses precision) however far
    // the player drags one way.
    if (!t.translationOnly()) return;
    engine::Vector3 p = t.localPosition();
    float shift = p.x > ShaftGeometry::kRingWidth    ? -ShaftGeometry::kRingWidth
                  : p.x < -ShaftGeometry::kRingWidth ? ShaftGeometry::kRingWidth
                                                     : 0.0f;
    if (shift == 0) return;
    t.SetLocalPosition({p.x + shift, p.y, p.z});
    for (engine::Transform* child : t.children()) {
        engine::Vector3 c = child->localPosition();
        child->SetLocalPosition({c.x - shift, c.y, c.z});
    }
}

bool BlockRow::WrapLeadingBlocks(float horizontalSpeed, float rowX) {
    const std::size_t n = blocks.size();
    if (ringHead_ >= n) return false;
    // The blocks past the edge are the ones at the leading end: wrap from there until one is not.
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = horizontalSpeed > 0 ? (ringHead_ + n - 1) % n : ringHead_;
        Block* b = blocks[i].Get();
        if (!b) return false;
        engine::Transform& bt = b->transform();
        if (bt.localRotation() != engine::Quaternion::Identity() ||
            bt.localScale() != engine::Vector3::One())
            return false;
        engine::Vector3 p = bt.localPosition();
        float x = rowX + p.x;
        if (horizontalSpeed > 0 && x > ShaftGeometry::kRingHalfWidth) {
            bt.SetLocalPosition({p.x - ShaftGeometry::kRingWidth, p.y, p.z});
            ringHead_ = i;  // the rightmost is now the leftmost
        } else if (horizontalSpeed < 0 && x < -ShaftGeometry::kRingHalfWidth) {
            bt.SetLocalPosition({p.x + ShaftGeometry::kRingWidth, p.y, p.z});
            ringHead_ = (i + 1) % n;  // the leftmost is now the rightmost
        } else {
            break;
        }
    }
    return true;
}

void BlockRow::OnBlockHittedHard(Block&) {
    // The list is emptied before the break-up runs, so a break-up that reaches back here finds
    // nothing left to break.
    auto broken = std::move(blocks);
    blocks.clear();
    for (auto& h : broken) {
        if (Block* b = h.Get()) {
            b->OnHitHard.Remove(this, &BlockRow::OnBlockHittedHard);
            b->Destroy();
        }
    }
}

BlockRow::Slide BlockRow::Slide::AtRest() {
    Slide s;
    for (int i = 0; i < kSlots; ++i)
        s.blockX[static_cast<std::size_t>(i)] = ShaftGeometry::SlotX(i);
    return s;
}

void BlockRow::Slide::Advance(float speed, float parentX) {
    // Move's translation: the world position moved, then made local again (Transform::Translate).
    x = ((parentX + x) + speed) - parentX;
    const float rowX = parentX + x;
    // WrapLeadingBlocks.
    const std::size_t n = blockX.size();
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = speed > 0 ? (ringHead + n - 1) % n : ringHead;
        const float bx = rowX + blockX[i];
        if (speed > 0 && bx > ShaftGeometry::kRingHalfWidth) {
            blockX[i] = blockX[i] - ShaftGeometry::kRingWidth;
            ringHead = i;
        } else if (speed < 0 && bx < -ShaftGeometry::kRingHalfWidth) {
            blockX[i] = blockX[i] + ShaftGeometry::kRingWidth;
            ringHead = (i + 1) % n;
        } else {
            break;
        }
    }
    // The offset kept within a ring width, the blocks taking the difference.
    const float shift = x > ShaftGeometry::kRingWidth    ? -ShaftGeometry::kRingWidth
                        : x < -ShaftGeometry::kRingWidth ? ShaftGeometry::kRingWidth
                                                         : 0.0f;
    if (shift == 0) return;
    x = x + shift;
    for (float& b : blockX) b = b - shift;
}

bool BlockRow::StandsAt(const Slide& slide) const {
    const engine::Transform& t = transform();
    if (blocks.size() != static_cast<std::size_t>(kSlots) || ringHead_ != slide.ringHead ||
        t.childCount() != kSlots || !t.translationOnly() || t.localPosition().x != slide.x)
        return false;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block* b = blocks[i].Get();
        if (!b) return false;
        const engine::Transform& bt = b->transform();
        if (t.children()[i] != &bt || bt.localRotation() != engine::Quaternion::Identity() ||
            bt.localScale() != engine::Vector3::One() || bt.localPosition().x != slide.blockX[i])
            return false;
    }
    return true;
}

void BlockRow::PutAt(const Slide& slide) {
    engine::Transform& t = transform();
    const engine::Vector3 p = t.localPosition();
    if (p.x != slide.x) t.SetLocalPosition({slide.x, p.y, p.z});
    for (std::size_t i = 0; i < blocks.size() && i < slide.blockX.size(); ++i) {
        Block* b = blocks[i].Get();
        if (!b) continue;
        engine::Transform& bt = b->transform();
        const engine::Vector3 c = bt.localPosition();
        if (c.x != slide.blockX[i]) bt.SetLocalPosition({slide.blockX[i], c.y, c.z});
    }
    ringHead_ = slide.ringHead;
}

std::uint64_t BlockRow::MoveStamp() const {
    std::uint64_t stamp = transform().moveCount();
    for (const auto& h : blocks) {
        if (const Block* b = h.Get()) stamp += b->transform().moveCount();
    }
    return stamp;
}
