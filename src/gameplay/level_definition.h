#pragma once
// The data asset of one level. Its name takes part in the layout: each row seeds its generator
// from the name's hash.
#include <string>
#include <vector>

#include "gameplay/block_color.h"

struct LevelDefinition {
    std::string name;
    BlockColor color = BlockColor::White;
    int rowCount = 0;
    int emptyRowCount = 0;
    float deadlyBlocksChancePerRow = 0;
    float blockChancePerRow = 0;
};

// The levels in play order.
struct LevelSet {
    std::vector<LevelDefinition> levelDefinitions;
};
