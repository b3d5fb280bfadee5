#pragma once
// Turns a level definition into the shaft: rows 5 units apart below the generator, and the goal
// one spacing below the last row. Each frame it slides the rows by the swipe speed: with the
// ball and the camera given, only the rows near the ball or in the camera's view are slid, and a
// row coming near is put where the slides so far have brought the others (every row of a level
// starts alike and is slid alike: BlockRow::Slide), so a frame costs the same on a level of
// thirteen rows or of a thousand.
#include <cstdint>
#include <vector>

#include "engine/core/world.h"
#include "gameplay/block_row.h"
#include "gameplay/level_definition.h"

class SwipeManager;
namespace engine {
class Camera;
}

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
    // What decides which rows are near: the ball (with the rows within reach of it in the
    // physics steps of a frame) and the camera (the rows in its view, an unturned camera looking
    // along +z). Without either, every row slides every frame.
    engine::Handle<engine::Transform> ball;
    engine::Handle<engine::Camera> camera;

    std::vector<engine::Handle<BlockRow>> blockRows;
    engine::Handle<engine::GameObject> goal;

    // Replaces the current level with a new one.
    void Generate(const LevelDefinition& levelDefinition);
    void MakeRowSafe(int rowIndex);
    float RowCount() const { return static_cast<float>(blockRows.size()); }
    // Puts every row where the slides so far have brought it, the far ones too: for code that
    // reads rows anywhere in the shaft.
    void CatchUpAllRows();
    // Rows slid each frame now: the near ones, and any that cannot stand still (moved or turned
    // by other code); every row while sliding only the near ones is not possible.
    std::size_t slidingRowCount() const;

    void Update() override;
    // Between frames the ball can go further than the rows made ready for it (a restart puts
    // it back at the top): a physics step never meets a row that was left behind.
    void FixedUpdate() override;

    // The local height of row i, and of the goal below a level of rowCount rows.
    static float RowHeight(int rowIndex);

  private:
    // What a row outside the near ones has had of the shaft's slides.
    struct Standing {
        std::uint64_t step = 0;   // the slides it stands after
        std::uint64_t stamp = 0;  // its move stamp then (BlockRow::MoveStamp)
    };
    static constexpr std::uint64_t kOnItsOwn = ~std::uint64_t{0};   // slid every frame
    static constexpr std::uint64_t kStill = ~std::uint64_t{0} - 1;  // never slides (broken)
    struct Range {
        int lo = 0, hi = 0;  // rows [lo, hi)
    };
    // Whether far rows can stand still now: a ball and a camera, and a plain generator at
    // height and depth 0 (where a row's slide leaves its height exactly as it was).
    bool CanLeaveRowsBehind() const;
    // The rows that must be where the slides put them: near the ball, in the camera's view.
    Range NearRows() const;
    void SetNear(Range near);
    void SlideEveryRow();
    void Bring(int row);
    void PutAside(int row);
    // Heights the ball can reach before the near rows must change.
    bool BallWithinNearRows() const;

    BlockRow::Slide slide_;
    std::uint64_t step_ = 0;
    std::vector<Standing> standing_;
    Range near_;
    std::vector<int> onTheirOwn_;  // rows outside near_ that slide every frame
    bool everyRow_ = true;         // no far row stands still (no ball or camera, or it cannot)
    mutable float tanFov_ = 0, tanHalf_ = 0;  // the camera's last field of view, its half tangent
};
