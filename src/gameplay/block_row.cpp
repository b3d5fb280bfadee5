#include "gameplay/block_row.h"

#include <cmath>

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
    blocks = working;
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
    // works it out: the wrap test needs no world values of the block itself.
    const bool plainRow = t.translationOnly();
    const float rowX = t.position().x;
    for (auto& h : blocks) {
        Block* b = h.Get();
        if (!b) continue;
        engine::Transform& bt = b->transform();
        if (!plainRow || bt.localRotation() != engine::Quaternion::Identity() ||
            bt.localScale() != engine::Vector3::One()) {
            b->WrapAround(horizontalSpeed);
            continue;
        }
        engine::Vector3 p = bt.localPosition();
        float x = rowX + p.x;
        if (horizontalSpeed > 0 && x > ShaftGeometry::kRingHalfWidth) {
            bt.SetLocalPosition({p.x - ShaftGeometry::kRingWidth, p.y, p.z});
        } else if (horizontalSpeed < 0 && x < -ShaftGeometry::kRingHalfWidth) {
            bt.SetLocalPosition({p.x + ShaftGeometry::kRingWidth, p.y, p.z});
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
