#pragma once
// Advances every enabled animator on an active object once per frame, after the routines and
// before drawing, by game time or real time as each animator's update mode says.
//
// An animator that has come to rest (a state with no length, played to its end, with no
// transition taken) would do nothing at all in further frames until something is asked of it,
// so it leaves the running list and costs nothing per frame; setting a parameter, playing a
// state or changing its controller wakes it. Adding and removing are constant time.
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/system.h"

namespace engine {

class Animator;

class AnimatorSystem final : public System {
  public:
    void Add(Animator& a);
    void Remove(Animator& a);
    // Every added animator, resting or not, in the order added.
    std::vector<Animator*> animators() const;
    // Animators advanced each frame now.
    std::size_t runningCount() const;
    void LateFrame(World& world) override;

    // Puts a resting animator back to work (its own Set*/Play calls do this).
    void Wake(Animator& a);

  private:
    struct Slot {
        Handle<Animator> animator;
        bool running = true;
    };
    void Compact();
    static constexpr std::size_t kNoCursor = static_cast<std::size_t>(-1);
    std::vector<Slot> slots_;         // in the order added; removed ones leave a hole
    std::vector<std::uint32_t> run_;  // slots to advance, sorted
    std::size_t cursor_ = kNoCursor;  // the place in run_ being advanced during LateFrame
    bool holes_ = false;
    std::size_t removed_ = 0;  // free slots
};

}  // namespace engine
