#pragma once
// A particle system: emits particles from its object in bursts and at a steady rate, and moves
// them each frame (the render system advances it by the frame's game time, or real time with
// useUnscaledTime). The simulation is deterministic: the same settings and seed give the same
// particles.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/render_membership.h"

namespace engine {

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;  // units per second, in the simulation space
    Color startColor;
    Color color;  // worked out from the age when the particles are read
    float size = 1;
    float age = 0;  // seconds
    float lifetime = 1;
    // The system's bookkeeping: the first of its recorded steps not yet applied to the position
    // and velocity.
    std::uint32_t firstStep = 0;
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShape { Cone, Sphere, Point };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

class ParticleSystem final : public ComponentOf<ParticleSystem> {
  public:
    // --- main ---
    float duration = 5;  // seconds of one cycle
    bool loop = true;
    bool playOnAwake = true;
    Color startColor = Color::White();
    float startSize = 1;
    float startSpeed = 5;
    float startLifetime = 5;
    float gravityModifier = 0;  // times 9.81 units/s^2 downwards
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    bool useUnscaledTime = false;
    // --- emission ---
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
    // --- shape --- Cone: around the object's up axis, opening by coneAngle degrees, from a
    // disc of shapeRadius. Sphere: in every direction from a ball of shapeRadius.
    ParticleShape shape = ParticleShape::Cone;
    float coneAngle = 25;
    float shapeRadius = 1;
    // --- colour over lifetime: the start colour is multiplied towards this by the end of life.
    Color endColorMultiplier = Color::White();
    std::uint32_t randomSeed = 0;

    // Starts playing (from the start of a cycle) unless it is playing already; bursts at time 0
    // are emitted at once. withChildren also plays the particle systems below this object.
    void Play(bool withChildren = true);
    // Stops emitting; the particles live out their lives unless told to clear.
    void Stop(bool withChildren = true,
              ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits count particles now, playing or not.
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }
    // Positions, velocities and colours are brought up to date here: a frame that draws nothing
    // never works them out, and a particle that dies unseen is never moved at all.
    const std::vector<Particle>& particles() const {
        if (!steps_.empty()) CatchUp();
        if (coloursStale_) UpdateColours();
        return particles_;
    }
    Vector3 WorldPosition(const Particle& p) const;

    // Advances the simulation by dt seconds.
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Kept by the render system.
    RenderMembership rendering;

  private:
    void Spawn(int count);
    float Random01();
    void ForEachInTree(bool withChildren, void (*fn)(ParticleSystem&));
    void UpdateColours() const;
    void CatchUp() const;

    // Each step ages the particles at once (their ends depend on nothing else) and is recorded;
    // the motion of the steps is applied, in order and with the same arithmetic, when the
    // particles are read, or when the record grows long.
    struct Step {
        float dt;
        Vector3 gravity;
    };
    static constexpr std::size_t kMaxRecordedSteps = 240;
    mutable std::vector<Step> steps_;
    // Colours are a function of the age and of the colour multiplier of the last step (a
    // particle not stepped yet has its start colour, which that function gives at age 0).
    mutable std::vector<Particle> particles_;
    mutable bool coloursStale_ = false;
    Color stepColorMultiplier_ = Color::White();
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    std::uint32_t rng_ = 1;
    std::uint32_t plays_ = 0;
};

}  // namespace engine
