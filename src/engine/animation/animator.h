#pragma once
// An animator runs an animator controller on its object: it holds the parameter values and the
// current state (its own, copied with a template), while the controller is shared. Each frame,
// after the routines, it advances the current state by the frame's game time (or real time with
// updateMode UnscaledTime, so it animates while the time scale is 0), drives the state's
// tracks, raises the state's events and takes at most one transition.
//
// Parameters are set by name; a name the controller does not declare, or one of another type,
// is ignored (and reads as false / 0).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animated_properties.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"
#include "engine/event.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    std::string name;
    // Time in the state over its length: 0 at entry, 1 at its end, above 1 for looped cycles
    // or time spent at the end.
    float normalizedTime = 0;
    float length = 0;
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

class Animator final : public ComponentOf<Animator> {
  public:
    Animator() = default;
    // Copies the controller (shared), parameters and state; listeners are not copied.
    Animator(const Animator& other);

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Sets the controller; parameters take its defaults and the default state starts anew.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // A trigger that is set and not yet used by a transition.
    bool IsTriggerSet(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // The state now playing (before the first frame: the default state at 0; without a
    // controller: an empty name).
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    const std::string& currentStateName() const;
    float normalizedTime() const;

    // Jumps to a state at a normalised time. Throws ArgumentException for an unknown state.
    void Play(std::string_view stateName, float normalizedTime = 0);
    // Advances by dt seconds of the animator's clock (the animator system calls it each frame).
    void Advance(float dt);

    // Raised with the state's name when a state is entered, when a non-looping state reaches
    // its end (each cycle for a looping one), and with the event's name for a state's events.
    Event<const std::string&> OnStateEntered;
    Event<const std::string&> OnStateCompleted;
    Event<const std::string&> OnAnimationEvent;

    void OnEnable() override;
    void OnDisable() override;

    // Nothing to do in further frames until a parameter, a state or the controller changes:
    // a state with no length played to its end, or a non-looping one past its end with no event
    // or exit time still ahead, no transition taken (or no controller at all). A rest past the
    // end keeps the state's time running (at the speed it had then) without frames.
    bool Resting() const { return resting_; }

  private:
    friend class AnimatorSystem;
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;
    // Something changed that the next frame must see: back to the running list.
    void Wake();
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    const AnimatorParameter* Param(std::string_view name, AnimatorParameterType type,
                                   Value** value);
    const Value* ParamValue(std::string_view name, AnimatorParameterType type) const;
    void ResetParameters();
    void Enter(int state, float normalizedTime);
    void Apply(const AnimatorState& state, float normalizedTime);
    bool Holds(const AnimatorTransition& t) const;
    void RaiseEvents(const AnimatorState& state, float from, float to, bool includeFrom);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    int state_ = -1;
    float normalized_ = 0;
    std::map<std::string, Vector4, std::less<>> bases_;  // what additive tracks add to
    // What the current state's tracks drive, looked up once per state entry rather than by
    // name every frame; never copied (a copy's targets are its own objects).
    struct Binding {
        const AnimatedProperty* property = nullptr;
        Handle<GameObject> target;  // a track's child by path; none: looked for again
        Vector4* base = nullptr;    // an additive track's node in bases_
    };
    void Bind(const AnimatorState& state);
    std::vector<Binding> bindings_;
    int boundState_ = -1;
    const AnimatorController* boundController_ = nullptr;
    std::uint64_t boundGeneration_ = 0;
    std::uint32_t systemSlot_ = kNoSlot;  // the animator system's, while added; not copied
    bool resting_ = false;
    // A rest past a state's end: the clock then, and the state's time gained per clock second.
    double restSince_ = 0;
    float restRate_ = 0;
    double Clock() const;
    // Brings the state's time up to now and ends the rest's clock.
    void SettleRest();
    bool NothingAheadByTime(const AnimatorState& state) const;
};

}  // namespace engine
