#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
constexpr float kPi = 3.14159265358979f;
}  // namespace

void ParticleSystem::Awake() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnEnable() {
    world().GetSystem<RenderSystem>().Add(*this);
}

void ParticleSystem::OnDisable() {
    world().GetSystem<RenderSystem>().Remove(*this);
}

// fn is a plain function pointer, so the lambdas passed here cannot capture; this is why Stop
// chooses between two of them instead of testing its behavior inside one.
void ParticleSystem::ForEachInTree(bool withChildren, void (*fn)(ParticleSystem&)) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true)) fn(*ps);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachInTree(withChildren, [](ParticleSystem& ps) {
        // Only playing_ is tested: after a Stop that leaves particles alive, Play starts a new
        // cycle at once and the old particles age on beside the new.
        if (ps.playing_) return;
        ps.playing_ = true;
        ps.emitting_ = true;
        ps.time_ = 0;
        ps.emitDebt_ = 0;
        // Each play draws a different, repeatable sequence.
        ps.rng_ = (ps.randomSeed ^ 0x9E3779B9u) + 0x85EBCA6Bu * ++ps.plays_;
        // Xorshift never leaves zero, so a zero seed would make every draw 0.
        if (ps.rng_ == 0) ps.rng_ = 1;
        for (const ParticleBurst& b : ps.bursts) {
            if (b.time <= 0) ps.Spawn(b.count);
        }
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
        ForEachInTree(withChildren, [](ParticleSystem& ps) {
            ps.playing_ = false;
            ps.emitting_ = false;
            ps.particles_.clear();
        });
    } else {
        ForEachInTree(withChildren, [](ParticleSystem& ps) {
            ps.playing_ = false;
            ps.emitting_ = false;
        });
    }
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachInTree(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    Spawn(count);
}

float ParticleSystem::Random01() {
    // xorshift32: small, fast, and its state copies with the component.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleSystem::Spawn(int count) {
    const Transform& t = transform();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Vector3 dir;
        Vector3 origin;
        if (shape == ParticleShape::Cone) {
            float spread = std::tan(std::clamp(coneAngle, 0.0f, 89.0f) * kPi / 180.0f);
            float a = Random01() * 2 * kPi;
            // The square root spreads points evenly over the disc: a draw of 0.25 gives r = 0.5,
            // and the circle of half the radius holds a quarter of the area.
            float r = std::sqrt(Random01());
            Vector3 disc{std::cos(a) * r, 0, std::sin(a) * r};
            origin = disc * shapeRadius;
            // The lean grows with distance from the axis: straight up at the centre, exactly
            // coneAngle at the rim. The clamp to 89 degrees keeps the tangent finite.
            dir = (Vector3::Up() + disc * spread).Normalized();
        } else {
            // An even z with an even angle gives directions spread evenly over the sphere. The
            // cube root below does the same for the ball's volume: a draw of 0.125 gives half the
            // radius.
            float z = Random01() * 2 - 1;
            float a = Random01() * 2 * kPi;
            float s = std::sqrt(std::max(0.0f, 1 - z * z));
            dir = {s * std::cos(a), s * std::sin(a), z};
            origin = shape == ParticleShape::Sphere ? dir * (shapeRadius * std::cbrt(Random01()))
                                                    : Vector3{};
        }
        Particle p;
        if (simulationSpace == ParticleSimulationSpace::World) {
            p.position = t.TransformPoint(origin);
            p.velocity = t.TransformDirection(dir) * startSpeed;
        } else {
            p.position = origin;
            p.velocity = dir * startSpeed;
        }
        p.startColor = startColor;
        p.color = startColor;
        p.size = startSize;
        // The floor keeps the division by lifetime in UpdateColours away from zero.
        p.lifetime = std::max(startLifetime, 0.0001f);
        // Steps already recorded happened before this particle existed, so CatchUp must skip them.
        p.firstStep = static_cast<std::uint32_t>(steps_.size());
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Gravity pulls down in world space; a local simulation gets it in the object's axes.
    Vector3 gravity{0, -kGravity * gravityModifier, 0};
    if (simulationSpace == ParticleSimulationSpace::Local)
        gravity = transform().InverseTransformDirection(gravity);
    auto advance = [&](Particle& p, float step) {
        p.age += step;
        p.velocity += gravity * step;
        p.position += p.velocity * step;
    };
    stepColorMultiplier_ = endColorMultiplier;
    coloursStale_ = true;
    if (particles_.empty()) {
        steps_.clear();  // nothing is left to move
    } else if (steps_.size() >= kMaxRecordedSteps) {
        // This must come before the new step is recorded: it empties the record and resets each
        // firstStep to 0, the index the new step then takes.
        CatchUp();
    }
    if (steps_.capacity() == 0) steps_.reserve(kMaxRecordedSteps);
    steps_.push_back({dt, gravity});
    for (Particle& p : particles_) p.age += dt;
    auto expired = [](const Particle& p) { return p.age >= p.lifetime; };
    std::erase_if(particles_, expired);
    // Those kept have not aged since; only the ones emitted below may have lived out their life.
    const std::size_t kept = particles_.size();

    if (emitting_) {
        // New particles have lived only the part of the step after they were emitted; they start
        // after the recorded steps, so that part is applied at once.
        auto spawnAged = [&](int count, float age) {
            std::size_t first = particles_.size();
            Spawn(count);
            for (std::size_t i = first; i < particles_.size(); ++i) {
                if (age > 0) advance(particles_[i], age);
            }
        };
        float before = time_;
        time_ += dt;
        for (const ParticleBurst& b : bursts) {
            // The interval excludes its start, so a burst exactly on a step's end is not fired
            // again by the next. From 0.98 to 1.02, a burst at 1.0 is emitted with age 0.02.
            if (b.time > 0 && b.time > before && b.time <= time_)
                spawnAged(b.count, time_ - b.time);
        }
        // The fraction carries over: at 10 per second and steps of 0.016 the debt grows by 0.16,
        // so the seventh step reaches 1.12, emits one and keeps 0.12.
        emitDebt_ += rateOverTime * dt;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Spawn(n);
        if (time_ >= duration) {
            if (loop && duration > 0) {
                // The overshoot is kept: 5.02 in a cycle of 5 becomes 0.02, which is also the age
                // given to the bursts at time 0.
                time_ = std::fmod(time_, duration);
                for (const ParticleBurst& b : bursts) {
                    if (b.time <= 0) spawnAged(b.count, time_);
                }
            } else {
                time_ = duration;
                emitting_ = false;
            }
        }
        particles_.erase(std::remove_if(particles_.begin() + static_cast<std::ptrdiff_t>(kept),
                                        particles_.end(), expired),
                         particles_.end());
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::CatchUp() const {
    const std::uint32_t end = static_cast<std::uint32_t>(steps_.size());
    for (Particle& p : particles_) {
        // With five steps recorded, a particle whose firstStep is 3 gets steps 3 and 4. Velocity
        // changes before position, as in Simulate's advance; swapping them would alter the paths.
        for (std::uint32_t k = p.firstStep; k < end; ++k) {
            const Step& s = steps_[k];
            p.velocity += s.gravity * s.dt;
            p.position += p.velocity * s.dt;
        }
        p.firstStep = 0;
    }
    steps_.clear();
}

void ParticleSystem::UpdateColours() const {
    coloursStale_ = false;
    for (Particle& p : particles_) {
        float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // At age 1 of 5, a multiplier of 0.5 leaves a channel at 0.8 + 0.2 * 0.5 = 0.9 of its
        // start.
        p.color = Color::Lerp(p.startColor, p.startColor * stepColorMultiplier_, life);
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSimulationSpace::World
               ? p.position
               : transform().TransformPoint(p.position);
}

}  // namespace engine
