#include "gameplay/block_row.h"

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
    for (auto& h : blocks) {
        if (Block* b = h.Get()) b->Move(horizontalSpeed);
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
