#pragma once
// One horizontal layer of ten block slots, filled from a generator seeded by the level's name
// and the row number, so that a level is laid out the same way every time.
#include <array>
#include <cstdint>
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

    // Where the slides put a whole row that slides with the shaft (ten unturned blocks under a
    // plain transform): the row's local x, its blocks' local x in list order, and which block is
    // the leftmost. Every such row of a level starts the same and is slid by the same speeds, so
    // one of these stands for all of them (LevelGenerator slides only the rows near the ball and
    // the camera, and puts the others where this says when they come near).
    struct Slide {
        float x = 0;
        std::array<float, kSlots> blockX{};
        std::size_t ringHead = 0;

        // A row as Generate lays it out.
        static Slide AtRest();
        // One Move(speed) of such a row whose parent stands at world x parentX, with the same
        // arithmetic, value for value: the transform's translation, the wraps at the leading
        // end, the offset brought back within a ring width.
        void Advance(float speed, float parentX);
        bool operator==(const Slide&) const = default;
    };
    // Whether the row is such a row and stands where the slide says.
    bool StandsAt(const Slide& slide) const;
    // Puts such a row where the slide says: the row's x and the blocks that moved.
    void PutAt(const Slide& slide);
    // A number that changes whenever the row's transform or a block's moves (their move counts
    // summed): a row put aside unchanged reads the same.
    std::uint64_t MoveStamp() const;

  private:
    // Wraps the blocks that the slide carried past the ring's edge, looking only at the leading
    // end of the ring; false (nothing done) where that cannot be relied on.
    bool WrapLeadingBlocks(float horizontalSpeed, float rowX);
    // The blocks stand round the ring in list order from this one (the leftmost), as they were
    // laid out; a slide only ever wraps the block at the end it moves towards.
    std::size_t ringHead_ = 0;
};
