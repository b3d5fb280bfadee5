/*
 * Builds the data that animators play: parameters, states with keyed tracks and events, and
 * transitions with conditions. Calls that refer to a property, parameter or state throw
 * ArgumentException when it is unknown, so parameters and states must be added before the
 * transitions and conditions that name them. Transitions keep states as indices, while conditions
 * keep the parameter's name and are resolved as they are tested. Evaluate is the playing side: it
 * turns a track's sorted keys into a value for a given time.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animated_properties.h"
#include "engine/errors.h"

namespace engine {

Vector4 AnimationTrack::Evaluate(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t; the two checks above ensure that it exists and has a key
    // before it. Where two keys share a time, the second becomes the left end, so the value jumps
    // there.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float v, const AnimationKey& k) { return v < k.time; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    float span = b.time - a.time;
    float u = span > 0 ? (t - a.time) / span : 1.0f;
    switch (interpolation) {
        case Interpolation::Step:
            return a.value;
        case Interpolation::Smooth:
            // Eases in and out: 0, 0.5 and 1 stay as they are, while 0.25 becomes 0.15625.
            u = u * u * (3 - 2 * u);
            break;
        case Interpolation::Linear:
            break;
    }
    return a.value + (b.value - a.value) * u;
}

// The property's name is checked now, so a property of the game's own must be registered before a
// state uses it. The object is not known yet: a missing child or component shows only in play,
// where the track is skipped.
AnimatorState& AnimatorState::Track(std::string path, std::string property,
                                    std::vector<AnimationKey> keys, Interpolation interpolation,
                                    bool additive) {
    if (!AnimatedProperties::Find(property)) {
        throw ArgumentException("No animated property is called '" + property + "'.", "property");
    }
    if (keys.empty()) throw ArgumentException("An animation track needs at least one key.", "keys");
    for (const AnimationKey& k : keys) {
        // A NaN compares false with everything, which would break both the sort below and the
        // search in Evaluate.
        if (!std::isfinite(k.time))
            throw ArgumentException("An animation key's time must be a finite number.", "keys");
    }
    // Keys may be given in any order. The sort is stable because the given order of keys with
    // equal times decides which value a jump ends on.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    tracks.push_back(
        {std::move(path), std::move(property), std::move(keys), interpolation, additive});
    return *this;
}

// The time is a fraction of the state's length: 0.5 in a 2 second state comes after 1 second at
// normal speed. A loop repeats it every cycle; in other states a time above 1 is reached while the
// state stays at its end.
AnimatorState& AnimatorState::Event(float normalizedTime, std::string eventName) {
    events.push_back({normalizedTime, std::move(eventName)});
    return *this;
}

// Several conditions on one transition must all hold. The lookup goes through owner, the
// controller that AddTransition recorded, which must still exist at the same address.
AnimatorTransition& AnimatorTransition::When(std::string_view parameter, ConditionMode mode,
                                             float threshold) {
    int index = owner->FindParameter(parameter);
    if (index < 0) {
        throw ArgumentException("The controller has no parameter '" + std::string(parameter) + "'.",
                                "parameter");
    }
    AnimatorParameterType type = owner->parameters()[static_cast<std::size_t>(index)].type;
    bool ok = false;
    // Each type allows only the modes that suit the value the animator tests: the flag for Bool
    // and Trigger, the number for Float and Int. A Float takes no test for equality, and a Trigger
    // can only be waited for while set.
    switch (type) {
        case AnimatorParameterType::Bool:
            ok = mode == ConditionMode::If || mode == ConditionMode::IfNot;
            break;
        case AnimatorParameterType::Trigger:
            ok = mode == ConditionMode::If;
            break;
        case AnimatorParameterType::Float:
            ok = mode == ConditionMode::Greater || mode == ConditionMode::Less;
            break;
        case AnimatorParameterType::Int:
            ok = mode != ConditionMode::If && mode != ConditionMode::IfNot;
            break;
    }
    if (!ok) {
        throw ArgumentException(
            "The condition does not suit the type of parameter '" + std::string(parameter) + "'.",
            "mode");
    }
    conditions.push_back({std::string(parameter), mode, threshold});
    return *this;
}

// Adds to the conditions and does not replace them: with both, the transition waits for the time
// and the conditions. An exit time alone is enough for the transition to be considered.
AnimatorTransition& AnimatorTransition::AfterExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

// The typed Add calls all end here. Names are unique across types because lookups go by name
// alone.
void AnimatorController::AddParameter(AnimatorParameter p) {
    if (p.name.empty()) throw ArgumentException("A parameter needs a name.", "name");
    if (FindParameter(p.name) >= 0)
        throw ArgumentException("The controller already has a parameter '" + p.name + "'.", "name");
    // An animator sizes its values when it is given the controller, so parameters must be added
    // before that.
    parameters_.push_back(std::move(p));
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Bool};
    p.defaultBool = defaultValue;
    AddParameter(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddInt(std::string name, int defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Int};
    p.defaultInt = defaultValue;
    AddParameter(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Float};
    p.defaultFloat = defaultValue;
    AddParameter(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    AddParameter({std::move(name), AnimatorParameterType::Trigger});
    return *this;
}

AnimatorState& AnimatorController::AddState(std::string name, float length, bool loop) {
    // The any-state name is reserved, since AddTransition reads it as a wildcard and could never
    // reach a state called that.
    if (name.empty() || name == kAnyState)
        throw ArgumentException("A state needs a name of its own.", "name");
    if (FindState(name) >= 0)
        throw ArgumentException("The controller already has a state '" + name + "'.", "name");
    // Written as a negated comparison so that NaN is refused too. A length of 0 is allowed.
    if (!(length >= 0) || !std::isfinite(length))
        throw ArgumentException("A state's length must be 0 or more seconds.", "length");
    AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    states_.push_back(std::move(s));
    return states_.back();
}

void AnimatorController::SetDefaultState(std::string_view name) {
    int index = FindState(name);
    if (index < 0)
        throw ArgumentException("The controller has no state '" + std::string(name) + "'.", "name");
    // Kept as an index, which stays right because states are only ever appended.
    defaultState_ = index;
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
    // Any state is stored as -1, the same number FindState gives for an unknown name, so the check
    // below compares the name again to tell them apart.
    int f = from == kAnyState ? -1 : FindState(from);
    if (f < 0 && from != kAnyState)
        throw ArgumentException("The controller has no state '" + std::string(from) + "'.", "from");
    int t = FindState(to);
    if (t < 0)
        throw ArgumentException("The controller has no state '" + std::string(to) + "'.", "to");
    AnimatorTransition tr;
    tr.from = f;
    tr.to = t;
    tr.owner = this;
    // The order of adding is also the priority when several transitions hold in the same frame.
    transitions_.push_back(std::move(tr));
    return transitions_.back();
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Gives -1 for an unknown name, which callers must check before they use it as an index.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
