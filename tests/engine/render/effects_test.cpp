#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/errors.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/trail_renderer.h"

using namespace engine;

namespace {

bool Near(Vector3 a, Vector3 b, float eps = 1e-4f) {
    return (a - b).Magnitude() < eps;
}

}  // namespace

TEST(TrailRendererTest, RecordsWhereTheObjectWentAndForgetsOldPoints) {
    World world;  // 1/60 s per frame
    GameObject& ball = world.CreateObject("Ball");
    auto& trail = ball.AddComponent<TrailRenderer>();
    trail.time = 0.1f;
    trail.minVertexDistance = 0.5f;
    world.Step();
    ASSERT_EQ(trail.positionCount(), 1);
    for (int i = 1; i <= 4; ++i) {
        ball.transform().SetPosition({0, -0.3f * float(i), 0});
        world.Step();
    }
    // Recorded only once it has moved at least half a unit from the last point.
    ASSERT_EQ(trail.positionCount(), 3);
    EXPECT_TRUE(Near(trail.GetPosition(1), {0, -0.6f, 0}));
    EXPECT_TRUE(Near(trail.GetPosition(2), {0, -1.2f, 0}));
    EXPECT_THROW(trail.GetPosition(3), ArgumentOutOfRangeException);
    world.Step(3);  // the first point is older than 0.1 s now
    EXPECT_EQ(trail.positionCount(), 2);
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0);
    trail.emitting = false;
    world.Step();
    EXPECT_EQ(trail.positionCount(), 0);
    // A disabled trail records nothing.
    trail.emitting = true;
    trail.SetEnabled(false);
    world.Step();
    EXPECT_EQ(trail.positionCount(), 0);
}

TEST(TrailRendererTest, WidthAndColourRunFromHeadToTail) {
    TrailRenderer trail;
    trail.startWidth = 1;
    trail.endWidth = 0;
    trail.widthMultiplier = 2.5f;
    trail.startColor = {1, 0, 0, 1};
    trail.endColor = {1, 0, 0, 0};
    EXPECT_FLOAT_EQ(trail.WidthAt(0), 2.5f);
    EXPECT_FLOAT_EQ(trail.WidthAt(0.5f), 1.25f);
    EXPECT_FLOAT_EQ(trail.WidthAt(3), 0.0f);
    EXPECT_EQ(trail.ColorAt(0.5f), Color(1, 0, 0, 0.5f));
}

class ParticleTest : public ::testing::Test {
  protected:
    ParticleSystem& Make(const char* name) {
        GameObject& go = world.CreateObject(name);
        go.transform().SetPosition({0, 10, 0});
        auto& ps = go.AddComponent<ParticleSystem>();
        return ps;
    }
    World world;
};

TEST_F(ParticleTest, ABurstPlaysAtOnceAndTheParticlesLiveOutTheirLives) {
    GameObject& go = world.CreateObject("Confetti");
    auto& ps = go.AddComponent<ParticleSystem>();  // plays on awake with the defaults
    EXPECT_TRUE(ps.isPlaying());
    ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps.isStopped());

    ps.loop = false;
    ps.duration = 0.5f;
    ps.rateOverTime = 0;
    ps.bursts = {{0, 30}, {0.25f, 5}};
    ps.startLifetime = 1;
    ps.startSpeed = 2;
    ps.startColor = Color::Yellow();
    ps.endColorMultiplier = {1, 1, 1, 0};
    ps.Play();
    EXPECT_EQ(ps.particleCount(), 30);
    EXPECT_TRUE(ps.isEmitting());
    Vector3 p0 = ps.particles()[0].position;
    Vector3 v0 = ps.particles()[0].velocity;
    EXPECT_NEAR(v0.Magnitude(), 2, 1e-4f);
    ps.Simulate(0.3f);  // passes the second burst
    EXPECT_EQ(ps.particleCount(), 35);
    EXPECT_TRUE(Near(ps.particles()[0].position, p0 + v0 * 0.3f));
    EXPECT_NEAR(ps.particles()[0].color.a, 0.7f, 1e-4f);
    // A colour is the one of the last step: a multiplier set since changes it from the next
    // step on; the burst emitted 0.05 s before the step's end is 0.05 s into its fade.
    ps.endColorMultiplier = {1, 1, 1, 1};
    EXPECT_NEAR(ps.particles()[0].color.a, 0.7f, 1e-4f);
    EXPECT_NEAR(ps.particles()[34].color.a, 0.95f, 1e-4f);
    ps.endColorMultiplier = {1, 1, 1, 0};
    ps.Simulate(0.3f);  // the cycle is over: no more emission
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    ps.Simulate(0.45f);  // the first burst has lived its second
    EXPECT_EQ(ps.particleCount(), 5);
    ps.Simulate(0.5f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isStopped());
    ps.Play();  // plays again from the start
    EXPECT_EQ(ps.particleCount(), 30);
}

TEST_F(ParticleTest, SteadyEmissionGravityAndTheWorldClock) {
    auto& ps = Make("Trail");
    ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    ps.rateOverTime = 60;
    ps.startSpeed = 0;
    ps.gravityModifier = 1;
    ps.simulationSpace = ParticleSimulationSpace::World;
    ps.Play();
    world.Step(30);  // half a second of game time
    EXPECT_EQ(ps.particleCount(), 30);
    // The oldest fell under gravity from where it was emitted in the world.
    const Particle& oldest = ps.particles().front();
    EXPECT_LT(oldest.position.y, 10.0f);
    EXPECT_LT(oldest.velocity.y, -4.0f);
    world.time().SetTimeScale(0);
    world.Step(10);
    EXPECT_EQ(ps.particleCount(), 30);  // no game time, no change
    ps.useUnscaledTime = true;
    world.Step(10);
    EXPECT_EQ(ps.particleCount(), 40);
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.isStopped());  // its particles are still alive
    EXPECT_TRUE(ps.IsAlive());
}

// A run that never draws stops the effects: particles and trails stand where they were, and go
// on from there once turned on again.
TEST_F(ParticleTest, EffectsStandStillWhileTheWorldDoesNotAnimateThem) {
    auto& ps = Make("Trail");
    ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    ps.rateOverTime = 60;
    ps.Play();
    auto& trail = ps.gameObject().AddComponent<TrailRenderer>();
    trail.minVertexDistance = 0;
    auto& effects = world.GetSystem<RenderSystem>();
    EXPECT_TRUE(effects.animatesEffects());
    world.Step(10);
    const int particles = ps.particleCount();
    const int points = trail.positionCount();
    EXPECT_GT(particles, 0);
    EXPECT_GT(points, 0);
    effects.SetAnimatesEffects(false);
    for (int i = 0; i < 10; ++i) {
        ps.transform().SetPosition({0, 10.0f - i, 0});
        world.Step();
    }
    EXPECT_EQ(ps.particleCount(), particles);
    EXPECT_EQ(trail.positionCount(), points);
    effects.SetAnimatesEffects(true);
    world.Step(10);
    EXPECT_GT(ps.particleCount(), particles);
    EXPECT_GT(trail.positionCount(), points);
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
    auto& a = Make("A");
    auto& b = Make("B");
    for (ParticleSystem* ps : {&a, &b}) {
        ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
        ps->randomSeed = 42;
        ps->shape = ParticleShape::Sphere;
        ps->rateOverTime = 0;
        ps->bursts = {{0, 20}};
        ps->Play();
        ps->Simulate(0.1f);
    }
    ASSERT_EQ(a.particleCount(), 20);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
    // Particles spread in many directions.
    EXPECT_NE(a.particles()[0].velocity, a.particles()[1].velocity);
    b.randomSeed = 7;
    b.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    b.Play();
    EXPECT_NE(b.particles()[0].velocity, a.particles()[0].velocity);
    // Limits: never more than maxParticles.
    a.maxParticles = 25;
    a.Emit(100);
    EXPECT_EQ(a.particleCount(), 25);
}

// Particles move when they are read: read after every step or only at the end, across more steps
// than are ever kept waiting, a moving, falling, world-space system gives the very same floats.
TEST_F(ParticleTest, ReadingOftenOrRarelyGivesTheSameParticles) {
    auto& watched = Make("Watched");
    auto& unseen = Make("Unseen");
    for (ParticleSystem* ps : {&watched, &unseen}) {
        ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
        ps->randomSeed = 3;
        ps->simulationSpace = ParticleSimulationSpace::World;
        ps->shape = ParticleShape::Sphere;
        ps->gravityModifier = 0.6f;
        ps->startLifetime = 3;
        ps->rateOverTime = 40;
        ps->bursts = {{0, 10}, {0.4f, 6}};
        ps->duration = 1;
        ps->endColorMultiplier = {1, 1, 1, 0};
        ps->Play();
    }
    auto same = [&] {
        const auto& a = watched.particles();
        const auto& b = unseen.particles();
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].position != b[i].position || a[i].velocity != b[i].velocity ||
                a[i].color != b[i].color || a[i].age != b[i].age)
                return false;
        }
        return true;
    };
    for (int frame = 1; frame <= 700; ++frame) {
        const float dt = frame % 7 == 0 ? 1 / 30.0f : 1 / 60.0f;
        for (ParticleSystem* ps : {&watched, &unseen}) {
            ps->transform().SetPosition({0.01f * static_cast<float>(frame), 10, 0});
            ps->gravityModifier = frame > 350 ? 0.2f : 0.6f;
            ps->Simulate(dt);
        }
        ASSERT_FALSE(watched.particles().empty()) << "frame " << frame;
    }
    EXPECT_TRUE(same());
}

TEST_F(ParticleTest, PlayingAParentPlaysItsChildren) {
    GameObject& root = world.CreateObject("Confetti");
    auto& parent = root.AddComponent<ParticleSystem>();
    auto& child = world.CreateObject("Sparks", &root.transform()).AddComponent<ParticleSystem>();
    parent.Stop();
    EXPECT_FALSE(child.isPlaying());
    parent.Play(false);
    EXPECT_FALSE(child.isPlaying());
    parent.Stop();
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    parent.Clear();
    EXPECT_EQ(child.particleCount(), 0);
}
