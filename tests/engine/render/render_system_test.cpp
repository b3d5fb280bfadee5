#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"

using namespace engine;

namespace {

std::vector<std::string> Names(const std::vector<Renderer*>& renderers) {
    std::vector<std::string> out;
    for (const Renderer* r : renderers) out.push_back(r->gameObject().Name());
    return out;
}

}  // namespace

// What draws is what is enabled on active objects, in the order it was enabled: enabled again,
// an item moves to the end; a clone is a member of its own, whatever the original's standing.
TEST(RenderSystemTest, MembersAreWhatIsEnabledInTheOrderItWasEnabled) {
    World world;
    RenderSystem& rs = world.GetSystem<RenderSystem>();
    GameObject& a = world.CreateObject("A");
    GameObject& b = world.CreateObject("B");
    auto& ra = a.AddComponent<MeshRenderer>();
    b.AddComponent<MeshRenderer>();
    EXPECT_EQ(Names(rs.renderers()), (std::vector<std::string>{"A", "B"}));
    ra.SetEnabled(false);
    EXPECT_EQ(Names(rs.renderers()), (std::vector<std::string>{"B"}));
    ra.SetEnabled(true);
    world.Step();  // the hole left behind is dropped
    EXPECT_EQ(Names(rs.renderers()), (std::vector<std::string>{"B", "A"}));

    GameObject& copy = world.Instantiate(a);
    copy.SetName("Copy");
    EXPECT_EQ(Names(rs.renderers()), (std::vector<std::string>{"B", "A", "Copy"}));
    a.SetActive(false);
    EXPECT_EQ(Names(rs.renderers()), (std::vector<std::string>{"B", "Copy"}));
    GameObject& inactiveCopy = world.Instantiate(a);  // a copy of an inactive object: no member
    EXPECT_EQ(Names(rs.renderers()), (std::vector<std::string>{"B", "Copy"}));
    inactiveCopy.SetName("Later");
    inactiveCopy.SetActive(true);
    world.Destroy(b);
    world.Step();
    EXPECT_EQ(Names(rs.renderers()), (std::vector<std::string>{"Copy", "Later"}));

    // Particle systems and cameras alike; one switched off is not advanced.
    GameObject& fx = world.CreateObject("Fx");
    auto& ps = fx.AddComponent<ParticleSystem>();
    auto& cam = world.CreateObject("Cam").AddComponent<Camera>();
    ASSERT_EQ(rs.particleSystems().size(), 1u);
    ASSERT_EQ(rs.cameras().size(), 1u);
    EXPECT_EQ(rs.cameras()[0], &cam);
    ps.SetEnabled(false);
    EXPECT_TRUE(rs.particleSystems().empty());
    const float t = ps.time();
    world.Step(3);
    EXPECT_EQ(ps.time(), t);
    ps.SetEnabled(true);
    world.Step(3);
    EXPECT_GT(ps.time(), t);
}
