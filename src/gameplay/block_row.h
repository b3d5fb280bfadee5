#pragma once
// One horizontal layer of ten block slots, filled from a generator seeded by the level's name
// and the row number, so that a level is laid out the same way every time.
#include <vector>

#include "engine/core/world.h"
#include "gameplay/block.h"
#include "gameplay/level_definition.h"
#include "gameplay/shaft_geometry.h"

class BlockRow : public engine::ComponentOf<BlockRow> {
  public:
    static constexpr int kSlots = ShaftGeometry::kSlots;

    // Setting: the block template, cloned ten times per row.
    engine::Handle<Block> blockTemplate;
    int rowIndex = 0;
    std::vector<engine::Handle<Block>> blocks;

    int RowIndex() const { return rowIndex; }
    void SetRowIndex(int value) { rowIndex = value; }

    void Generate(const LevelDefinition& levelDefinition, int rowIndex);
    // Every block harmless and safe for the rest of the level; holes stay holes.
    void MakeSafe();
    // Every block a hole: a row the level leaves empty.
    void MakeEmpty();
    // Slides the row sideways around its ring: the row's transform moves and carries its blocks
    // (one move for the row, not one per block), and each block wraps around the ring's edge
    // on its own. A broken row, whose blocks are gone from the list, stays where it broke.
    void Move(float horizontalSpeed);
    // One block was hit hard: the whole row breaks.
    void OnBlockHittedHard(Block& block);

    // The seed of a row's generator: the level name's hash plus the row number, wrapping.
    static std::int32_t Seed(const LevelDefinition& levelDefinition, int rowIndex);

  private:
    // Wraps the blocks that the slide carried past the ring's edge, looking only at the leading
    // end of the ring; false (nothing done) where that cannot be relied on.
    bool WrapLeadingBlocks(float horizontalSpeed, float rowX);
    // The blocks stand round the ring in list order from this one (the leftmost), as they were
    // laid out; a slide only ever wraps the block at the end it moves towards.
    std::size_t ringHead_ = 0;
};
