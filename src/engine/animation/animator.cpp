#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animated_properties.h"
#include "engine/animation/animator_system.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/errors.h"

namespace engine {

// Copying bases_ makes additive tracks on the copy add to the same starting values as the source,
// not to the pose it happened to have when copied. The bindings stay empty because their base
// pointers lead into the source's own map.
Animator::Animator(const Animator& other)
    : ComponentOf<Animator>(other),
      updateMode(other.updateMode),
      speed(other.speed),
      controller_(other.controller_),
      values_(other.values_),
      state_(other.state_),
      normalized_(other.normalized_),
      bases_(other.bases_) {}

double Animator::Clock() const {
    const Time& time = world().time();
    return updateMode == AnimatorUpdateMode::UnscaledTime ? time.realtimeSinceStartup()
                                                          : time.time();
}

// Time past the end of a state is derived during a rest, not stepped. Stored time 1.0, a rate of
// 0.5 per second and 3 seconds of rest read as 2.5.
float Animator::normalizedTime() const {
    if (!resting_ || restRate_ <= 0) return normalized_;
    return static_cast<float>(normalized_ + (Clock() - restSince_) * restRate_);
}

// Call this while resting_ is still true, since normalizedTime adds the time gained only then. The
// rate is cleared last, or that gain would be lost.
void Animator::SettleRest() {
    normalized_ = normalizedTime();
    restRate_ = 0;
}

// Tells whether time alone can still bring something on: an event or an exit time later than now.
// At 1.2, an exit time of 1.5 keeps the animator running and one of 0.9 does not.
bool Animator::NothingAheadByTime(const AnimatorState& s) const {
    for (const AnimationEvent& e : s.events) {
        if (e.time > normalized_) return false;
    }
    for (const AnimatorTransition& t : controller_->transitions()) {
        // Transitions without an exit time depend on parameters alone, and setting a parameter
        // wakes the animator, so they need not count here.
        if ((t.from == state_ || t.from < 0) && t.hasExitTime && t.exitTime > normalized_)
            return false;
    }
    return true;
}

// Callers wake the animator before they make their change, so that the rested time is settled
// against the old state. Without a slot in the system there is no list to return to, and clearing
// the flag is enough.
void Animator::Wake() {
    if (resting_) SettleRest();
    resting_ = false;
    if (systemSlot_ == kNoSlot) return;
    if (AnimatorSystem* system = world().FindSystem<AnimatorSystem>()) system->Wake(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    Wake();
    controller_ = std::move(controller);
    // -1 means not started: the next Advance enters the default state.
    state_ = -1;
    normalized_ = 0;
    bases_.clear();
    // Bindings hold pointers into bases_, so the two must be cleared together.
    bindings_.clear();
    boundState_ = -1;
    ResetParameters();
}

// Keeps values_ parallel to the controller's parameters, so that one index serves both. Param and
// Holds rely on this.
void Animator::ResetParameters() {
    values_.clear();
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters())
        values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
}

// Returns the declaration and hands out the matching slot of values_ through value. For an unknown
// name or another type it returns null and leaves value untouched. The slot pointer is good until
// the parameters are reset.
const AnimatorParameter* Animator::Param(std::string_view name, AnimatorParameterType type,
                                         Value** value) {
    if (!controller_) return nullptr;
    int i = controller_->FindParameter(name);
    if (i < 0) return nullptr;
    const AnimatorParameter& p = controller_->parameters()[static_cast<std::size_t>(i)];
    if (p.type != type) return nullptr;
    *value = &values_[static_cast<std::size_t>(i)];
    return &p;
}

const Animator::Value* Animator::ParamValue(std::string_view name,
                                            AnimatorParameterType type) const {
    Value* v = nullptr;
    // The cast only shares the lookup: Param changes nothing in the animator, and the slot is
    // handed on as const.
    return const_cast<Animator*>(this)->Param(name, type, &v) ? v : nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    // Comes before the lookup, so even a set that is then ignored, or that repeats the present
    // value, ends a rest.
    Wake();
    Value* v = nullptr;
    if (Param(name, AnimatorParameterType::Bool, &v)) v->b = value;
}

bool Animator::GetBool(std::string_view name) const {
    const Value* v = ParamValue(name, AnimatorParameterType::Bool);
    return v && v->b;
}

void Animator::SetInteger(std::string_view name, int value) {
    Wake();
    Value* v = nullptr;
    if (Param(name, AnimatorParameterType::Int, &v)) v->i = value;
}

int Animator::GetInteger(std::string_view name) const {
    const Value* v = ParamValue(name, AnimatorParameterType::Int);
    return v ? v->i : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    Wake();
    Value* v = nullptr;
    if (Param(name, AnimatorParameterType::Float, &v)) v->f = value;
}

float Animator::GetFloat(std::string_view name) const {
    const Value* v = ParamValue(name, AnimatorParameterType::Float);
    return v ? v->f : 0.0f;
}

// A trigger is a flag and not a count: set twice before a transition uses it, it still serves one.
// It stays set over frames until a transition that names it is taken or it is reset.
void Animator::SetTrigger(std::string_view name) {
    Wake();
    Value* v = nullptr;
    if (Param(name, AnimatorParameterType::Trigger, &v)) v->b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    Wake();
    Value* v = nullptr;
    if (Param(name, AnimatorParameterType::Trigger, &v)) v->b = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Value* v = ParamValue(name, AnimatorParameterType::Trigger);
    return v && v->b;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

const std::string& Animator::currentStateName() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    if (!controller_ || controller_->states().empty()) return none;
    int s = state_ >= 0 ? state_ : controller_->defaultState();
    return controller_->states()[static_cast<std::size_t>(s)].name;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    AnimatorStateInfo info;
    if (!controller_ || controller_->states().empty()) return info;
    int s = state_ >= 0 ? state_ : controller_->defaultState();
    const AnimatorState& st = controller_->states()[static_cast<std::size_t>(s)];
    info.name = st.name;
    info.normalizedTime = state_ >= 0 ? normalizedTime() : 0.0f;
    info.length = st.length;
    info.loop = st.loop;
    return info;
}

// Throws before anything changes, also when there is no controller. Otherwise the state is entered
// at once: its tracks are written and listeners called before Play returns. A negative time starts
// at 0.
void Animator::Play(std::string_view stateName, float normalizedTime) {
    int s = controller_ ? controller_->FindState(stateName) : -1;
    if (s < 0)
        throw ArgumentException("The animator has no state '" + std::string(stateName) + "'.",
                                "stateName");
    Wake();
    Enter(s, std::max(0.0f, normalizedTime));
}

// Writes the pose before it tells the listeners, so they see the object as the new state has it.
// Events exactly at the start time are raised here, because the later steps leave their own
// starting point out.
void Animator::Enter(int state, float normalizedTime) {
    Handle<Animator> self(this);
    state_ = state;
    normalized_ = normalizedTime;
    const AnimatorState& s = controller_->states()[static_cast<std::size_t>(state)];
    Apply(s, normalized_);
    OnStateEntered.Invoke(s.name);
    if (!self || state_ != state) return;
    RaiseEvents(s, normalized_, normalized_, true);
}

// Looks up each track's property once and leaves targets and bases empty for Apply to fill. The
// bound state, controller and generation record what the lookup was made for; Apply binds again
// when one of them differs.
void Animator::Bind(const AnimatorState& s) {
    bindings_.assign(s.tracks.size(), Binding{});
    for (std::size_t i = 0; i < s.tracks.size(); ++i)
        bindings_[i].property = AnimatedProperties::Find(s.tracks[i].property);
    boundState_ = state_;
    boundController_ = controller_.get();
    boundGeneration_ = AnimatedProperties::Generation();
}

void Animator::Apply(const AnimatorState& s, float n) {
    float t;
    // A state with no length shows its end at once. A loop uses the fraction, so 2.25 shows 0.25
    // and exactly 1.0 shows the start again; other states hold their end.
    if (s.length <= 0) {
        t = 1;
    } else if (s.loop) {
        t = n - std::floor(n);
    } else {
        t = std::clamp(n, 0.0f, 1.0f);
    }
    if (boundState_ != state_ || boundController_ != controller_.get() ||
        bindings_.size() != s.tracks.size() ||
        boundGeneration_ != AnimatedProperties::Generation()) {
        Bind(s);
    }
    for (std::size_t i = 0; i < s.tracks.size(); ++i) {
        const AnimationTrack& track = s.tracks[i];
        Binding& bound = bindings_[i];
        if (!bound.property) continue;
        GameObject* target = &gameObject();
        if (!track.path.empty()) {
            // The child is searched for by path only when the handle is empty, so a part that was
            // destroyed and built anew is found again.
            target = bound.target.Get();
            if (!target) {
                Transform* child = transform().Find(track.path);
                if (!child) continue;  // a missing part is left alone
                target = &child->gameObject();
                bound.target = target;
            }
        }
        Vector4 value = track.Evaluate(t);
        if (track.additive) {
            // The base is the value the property had when an additive track first met it, kept
            // across states under path and property. Adding to the current value instead would
            // pile up: with a base of 10 and a key of 2, each frame writes 12, not 12, 14, 16.
            if (!bound.base) {
                std::string key = track.path + '|' + track.property;
                auto it = bases_.find(key);
                if (it == bases_.end()) {
                    auto current = bound.property->get(*target);
                    if (!current) continue;
                    it = bases_.emplace(std::move(key), *current).first;
                }
                bound.base = &it->second;
            }
            value = *bound.base + value;
        }
        bound.property->set(*target, value);
    }
}

void Animator::RaiseEvents(const AnimatorState& s, float from, float to, bool includeFrom) {
    if (s.events.empty()) return;
    Handle<Animator> self(this);
    int generation = state_;
    float startCycle = s.loop ? std::floor(from) : 0.0f;
    float endCycle = s.loop ? std::floor(to) : 0.0f;
    for (float k = startCycle; k <= endCycle; k += 1) {
        for (const AnimationEvent& e : s.events) {
            float at = k + e.time;
            bool inside = (at > from && at <= to) || (includeFrom && at == from);
            if (!inside) continue;
            OnAnimationEvent.Invoke(e.name);
            if (!self || state_ != generation) return;
        }
    }
}

bool Animator::Holds(const AnimatorTransition& t) const {
    // As the platform does, a transition with neither a condition nor an exit time is ignored.
    if (!t.hasExitTime && t.conditions.empty()) return false;
    if (t.from >= 0 && t.from != state_) return false;
    // Without this, an any-state transition whose condition stays true would enter its own target
    // again every frame.
    if (t.from < 0 && t.to == state_ && !t.canTransitionToSelf) return false;
    // Compares the whole time in the state, not the time within a cycle: in a loop, an exit time
    // of 0.9 also holds at 1.1.
    if (t.hasExitTime && normalized_ < t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions) {
        int i = controller_->FindParameter(c.parameter);
        if (i < 0) return false;
        const AnimatorParameter& p = controller_->parameters()[static_cast<std::size_t>(i)];
        const Value& v = values_[static_cast<std::size_t>(i)];
        float number = p.type == AnimatorParameterType::Float ? v.f : static_cast<float>(v.i);
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v.b;
                break;
            case ConditionMode::IfNot:
                ok = !v.b;
                break;
            case ConditionMode::Greater:
                ok = number > c.threshold;
                break;
            case ConditionMode::Less:
                ok = number < c.threshold;
                break;
            case ConditionMode::Equals:
                ok = number == c.threshold;
                break;
            case ConditionMode::NotEqual:
                ok = number != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// On the first call the default state is entered at 0 and then advanced by the same dt.
void Animator::Advance(float dt) {
    if (resting_) SettleRest();
    resting_ = false;
    if (!controller_ || controller_->states().empty()) {
        resting_ = true;
        return;
    }
    Handle<Animator> self(this);
    if (state_ < 0) {
        Enter(controller_->defaultState(), 0);
        if (!self) return;
    }
    int entered = state_;
    const AnimatorState& s = controller_->states()[static_cast<std::size_t>(state_)];
    float before = normalized_;
    float step = dt * speed * s.speed;
    // Time never runs backwards: a zero or negative step leaves it where it is. With dt 0.5 and
    // speeds of 1, a 2 second state gains 0.25. A state with no length ignores speed and jumps to
    // 1, which completes it once.
    if (s.length <= 0) {
        normalized_ = std::max(normalized_, 1.0f);
    } else if (step > 0) {
        normalized_ += step / s.length;
    }
    if (normalized_ != before) {
        // A state played to its end holds its last values: driving them again changes nothing
        // (as a state with no length, which rests there).
        if (s.loop || before < 1) Apply(s, normalized_);
        RaiseEvents(s, before, normalized_, false);
        if (!self || state_ != entered) return;
        // Comparing whole cycles reports a long frame once: a loop going from 0.5 to 3.2 completes
        // a single time.
        bool completed = s.loop ? std::floor(normalized_) > std::floor(before)
                                : (before < 1 && normalized_ >= 1);
        if (completed) {
            OnStateCompleted.Invoke(s.name);
            if (!self || state_ != entered) return;
        }
    }
    // At most one transition a frame: any-state transitions first, then the state's own.
    const AnimatorTransition* taken = nullptr;
    // Within each pass the transition added first wins when several hold.
    for (int pass = 0; pass < 2 && !taken; ++pass) {
        for (const AnimatorTransition& t : controller_->transitions()) {
            if ((pass == 0) != (t.from < 0)) continue;
            if (Holds(t)) {
                taken = &t;
                break;
            }
        }
    }
    if (!taken) {
        // Pinned at the end of a state with no length, the next frame would do just this again.
        resting_ = state_ == entered && normalized_ >= 1 &&
                   (s.length <= 0 || (!s.loop && NothingAheadByTime(s)));
        restRate_ = 0;
        // The rate is state time per clock second, so speeds of 1 and a length of 2 give 0.5. A
        // negative speed gives 0, matching the step above.
        if (resting_ && s.length > 0) {
            restSince_ = Clock();
            restRate_ = std::max(0.0f, speed * s.speed) / s.length;
        }
        return;
    }
    // Uses up the triggers this transition names and leaves others set for later. Done before
    // Enter, so that a listener setting the same trigger again is not undone.
    for (const AnimatorCondition& c : taken->conditions) {
        int i = controller_->FindParameter(c.parameter);
        if (controller_->parameters()[static_cast<std::size_t>(i)].type ==
            AnimatorParameterType::Trigger) {
            values_[static_cast<std::size_t>(i)].b = false;
        }
    }
    // Time beyond the exit point is not carried over: the new state starts at 0 and first moves in
    // the next Advance.
    Enter(taken->to, 0);
}

void Animator::OnEnable() {
    world().GetSystem<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
    // Time stands still while disabled: the rest's clock stops here.
    if (resting_) {
        SettleRest();
        // After enabling, the next Advance decides afresh whether to rest.
        resting_ = false;
    }
    world().GetSystem<AnimatorSystem>().Remove(*this);
}

}  // namespace engine
