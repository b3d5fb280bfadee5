#pragma once
// An animator controller: the state machine that an animator runs, shared by every animator made
// from the same template. It declares the parameters (with defaults), the states (each with a
// length, and tracks that drive animated properties over the state's normalised time 0..1), and
// the transitions between states (on parameter conditions, a trigger, and/or an exit time).
//
//   auto panel = std::make_shared<AnimatorController>("Panel");
//   panel->AddBool("Shown");
//   panel->AddState("Hidden", 0).Track("", "CanvasGroup.alpha", {{0, 0}});
//   panel->AddState("In", 0.25f).Track("", "CanvasGroup.alpha", {{0, 0}, {1, 1}});
//   panel->AddState("Out", 0.25f).Track("", "CanvasGroup.alpha", {{0, 1}, {1, 0}});
//   panel->AddTransition("Hidden", "In").When("Shown", ConditionMode::If);
//   panel->AddTransition("In", "Out").When("Shown", ConditionMode::IfNot);
//
// Building throws ArgumentException (with the parameter at fault) for a duplicate name, a
// transition or condition naming an unknown state or parameter, a condition that does not suit
// the parameter's type, a track on an unknown property or with no keys, or a negative length.
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If / IfNot: a bool is true / false, a trigger is set (If only). Greater, Less: a float or int
// against the threshold. Equals, NotEqual: an int against the threshold.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

enum class Interpolation { Linear, Step, Smooth };

struct AnimationKey {
    float time = 0;  // normalised, 0..1 over the state
    Vector4 value;
    AnimationKey() = default;
    AnimationKey(float t, float x) : time(t), value(x, 0, 0, 0) {}
    AnimationKey(float t, Vector2 v) : time(t), value(v.x, v.y, 0, 0) {}
    AnimationKey(float t, Vector3 v) : time(t), value(v.x, v.y, v.z, 0) {}
    AnimationKey(float t, Vector4 v) : time(t), value(v) {}
};

struct AnimationTrack {
    // The driven object: "" the animator's own, else a path of child names ("Title/Label").
    std::string path;
    std::string property;
    std::vector<AnimationKey> keys;  // sorted by time
    Interpolation interpolation = Interpolation::Linear;
    // Additive tracks add their value to what the property held when the animator first drove
    // it (an offset curve); others set it.
    bool additive = false;

    // The value at normalised time t (held before the first key and after the last).
    Vector4 Evaluate(float t) const;
};

struct AnimationEvent {
    float time = 1;  // normalised
    std::string name;
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds at speed 1; 0 completes at once
    float speed = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    AnimatorState& Track(std::string path, std::string property, std::vector<AnimationKey> keys,
                         Interpolation interpolation = Interpolation::Linear,
                         bool additive = false);
    // A named event raised when playback passes the normalised time.
    AnimatorState& Event(float normalizedTime, std::string name);
};

// A transition needs a condition or an exit time; one with neither is never taken.
struct AnimatorTransition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
    bool canTransitionToSelf = false;

    AnimatorTransition& When(std::string_view parameter, ConditionMode mode, float threshold = 0);
    // A trigger condition; the trigger is used up when the transition is taken.
    AnimatorTransition& OnTrigger(std::string_view trigger) {
        return When(trigger, ConditionMode::If);
    }
    AnimatorTransition& AfterExitTime(float normalizedTime = 1);

  private:
    friend class AnimatorController;
    const class AnimatorController* owner = nullptr;
};

class AnimatorController {
  public:
    static constexpr std::string_view kAnyState = "Any State";

    explicit AnimatorController(std::string name = "Controller") : name_(std::move(name)) {}
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    const std::string& name() const { return name_; }

    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddInt(std::string name, int defaultValue = 0);
    AnimatorController& AddFloat(std::string name, float defaultValue = 0);
    AnimatorController& AddTrigger(std::string name);

    // The first state added is the default state unless SetDefaultState names another.
    AnimatorState& AddState(std::string name, float length, bool loop = false);
    void SetDefaultState(std::string_view name);
    // From a state, or from kAnyState; checked in the order added, any-state ones first.
    AnimatorTransition& AddTransition(std::string_view from, std::string_view to);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::deque<AnimatorState>& states() const { return states_; }
    const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }
    // Index, or -1.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

  private:
    void AddParameter(AnimatorParameter p);
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::deque<AnimatorState> states_;  // a deque keeps references from AddState valid
    std::deque<AnimatorTransition> transitions_;
    int defaultState_ = 0;
};

}  // namespace engine
