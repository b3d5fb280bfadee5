#pragma once
// A headless shaft for tests: the game scene on the headless backend, with helpers to advance
// frames, drag a finger through the real input path, and read the ball, rows and blocks. With
// playFlow the whole game is there (see game_harness.h for a fresh process around it).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/auto_player.h"
#include "engine/core/world.h"
#include "engine/headless/headless_backend.h"
#include "engine/physics/collision.h"
#include "gameplay/block.h"
#include "gameplay/camera_control.h"
#include "gameplay/level_definition.h"
#include "gameplay/level_generator.h"
#include "gameplay/player.h"
#include "gameplay/swipe_manager.h"

namespace harness {

class Shaft {
  public:
    struct Options {
        bool playFlow = false;
        // The shipped levels when none are given.
        std::optional<LevelSet> levels;
        std::uint32_t seed = 1;
        // Real seconds per frame (game time per frame is capped at a third of a second).
        double frameSeconds = 1.0 / 60.0;
    };
    Shaft() : Shaft(Options{}) {}
    explicit Shaft(Options options);
    ~Shaft();
    Shaft(const Shaft&) = delete;
    Shaft& operator=(const Shaft&) = delete;

    engine::World world;
    engine::HeadlessBackend backend;

    Player& player() const;
    LevelGenerator& generator() const;
    SwipeManager& swipe() const;
    CameraControl& camera() const;

    // Builds a level directly on the generator (the play flow does this itself).
    void Generate(const LevelDefinition& level);

    void Step(int frames = 1);
    // Steps until done() holds after a frame; false if it did not within maxFrames.
    bool StepUntil(const std::function<bool()>& done, int maxFrames);
    // Steps until the ball raised the event named (see events), counting from now.
    bool StepUntilEvent(const std::string& name, int maxFrames);

    // The ball's events in the order raised: "Bounce", "BlockColorChange", "Boost", "HitHard",
    // "Death", "Win".
    std::vector<std::string> events;

    // A tap through the real input path at the middle of the first active object with this name
    // or path (its RectTransform): down one frame, up the next. False when there is none.
    bool Tap(const std::string& nameOrPath);
    // The same on the first active object so named at or below root.
    bool TapIn(const engine::GameObject& root, const std::string& name);
    // The built-in player's finger for the next frame, through the real input path (queued,
    // not stepped; nothing for no action).
    void Touch(const rowfall::AutoPlayer::Finger& finger);

    // The finger, in screen pixels (origin bottom-left). Each call queues one frame.
    void FingerDown(engine::Vector2 at);
    void FingerMoveBy(float dxPixels);
    void FingerUp();
    // Pixels of finger movement that set a row speed of one world unit per frame.
    float PixelsPerUnit() const;
    // Slides every row by about `units` (positive: to the right) with a closed-loop drag of the
    // first finger, then waits for the rows to come to rest. The achieved shift.
    float ShiftRowsBy(float units, int maxFrames = 240);

    // The block of a row whose slot is under the ball's line (x = 0), or nullptr.
    Block* BlockUnderBall(int row) const;
    Block& Slot(int row, int slot) const;
    float RowOffset(int row) const;  // world x of slot 0 minus its starting place (-12)

  private:
    bool TapOn(const engine::GameObject* target);
    static engine::HeadlessBackend::Settings QuietSettings(double frameSeconds) {
        engine::HeadlessBackend::Settings s;
        s.frameSeconds = frameSeconds;
        s.recordDraws = false;  // tests read the scene, not the drawing
        return s;
    }
    engine::Vector2 finger_{360, 640};
    bool fingerDown_ = false;
};

// What a contact callback receives about `other`, for calling the contact rules directly.
engine::Collision ContactWith(engine::GameObject& other);
// A level with every slot solid and black, for tests that set the blocks themselves.
LevelDefinition PlainLevel(int rowCount, const std::string& name = "Plain");
// Sets a block's flags the way the row's generation does.
void MakeHole(Block& b);
void MakeBlack(Block& b, bool safe = false);
void MakeDeadly(Block& b, BlockColor color);

}  // namespace harness
