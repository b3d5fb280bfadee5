#pragma once
// Turns a level definition into the shaft: rows 5 units apart below the generator, and the goal
// one spacing below the last row. Each frame it slides every row by the swipe speed.
#include <vector>

#include "engine/core/world.h"
#include "gameplay/block_row.h"
#include "gameplay/level_definition.h"

class SwipeManager;

// The goal below the last row; the ball wins on it.
class Goal : public engine::ComponentOf<Goal> {
  public:
    bool lighted = false;
    // Lights the goal once: green through its own material.
    void Light();
};

class LevelGenerator : public engine::ComponentOf<LevelGenerator> {
  public:
    // Settings.
    engine::Handle<SwipeManager> swipeManager;
    engine::Handle<BlockRow> blockRowTemplate;
    engine::Handle<engine::GameObject> goalTemplate;

    std::vector<engine::Handle<BlockRow>> blockRows;
    engine::Handle<engine::GameObject> goal;

    // Replaces the current level with a new one.
    void Generate(const LevelDefinition& levelDefinition);
    void MakeRowSafe(int rowIndex);
    float RowCount() const { return static_cast<float>(blockRows.size()); }

    void Update() override;

    // The local height of row i, and of the goal below a level of rowCount rows.
    static float RowHeight(int rowIndex);
};
