#include "extensions/scene/transform_extensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/runtime/shared_random.h"
#include "extensions/scene/game_object_extensions.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using Extensions::Space;
using Extensions::TransformAxis;
namespace TE = Extensions::TransformExtensions;

// Orders children by number and records destruction.
class Tag : public engine::ComponentOf<Tag> {
  public:
    int number = 0;
    // Shared ownership keeps the list alive while the world destroys the remaining objects: the
    // fixture's own pointer is declared after the world and so is released first.
    std::shared_ptr<std::vector<std::string>> destroyed;
    void OnDestroy() override {
        // The pointer is null for a component added without the fixture's Child, as the sorting
        // test does.
        if (destroyed) destroyed->push_back(gameObject().Name());
    }
};
class Other : public engine::ComponentOf<Other> {};

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
void ExpectSameRotation(Quaternion a, Quaternion b) {
    // q and -q are the same rotation.
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // For unit quaternions the dot product is 1 or -1 exactly when the rotations agree, hence the
    // absolute value.
    EXPECT_NEAR(std::fabs(dot), 1, 1e-4f);
}

class TransformExtensionsTest : public ::testing::Test {
  protected:
    // A negative number, the default, leaves the child without a Tag; 0 and above add one.
    GameObject& Child(const std::string& name, int number = -1) {
        GameObject& go = world.CreateObject(name, &parent->transform());
        if (number >= 0) {
            auto& tag = go.AddComponent<Tag>();
            tag.number = number;
            tag.destroyed = destroyed;
        }
        return go;
    }
    std::vector<std::string> ChildNames() const {
        std::vector<std::string> out;
        for (Transform* c : TE::GetChildren(parent->transform()))
            out.push_back(c->gameObject().Name());
        return out;
    }

    engine::World world;
    // The initialiser uses world, so world must stay declared before this member.
    GameObject* parent = &world.CreateObject("Parent");
    std::shared_ptr<std::vector<std::string>> destroyed =
        std::make_shared<std::vector<std::string>>();
};

TEST_F(TransformExtensionsTest, ChildShortcuts) {
    Transform& t = parent->transform();
    // Without children the shortcuts return null and do not throw.
    EXPECT_EQ(TE::FirstChild(t), nullptr);
    EXPECT_EQ(TE::LastChild(t), nullptr);
    EXPECT_EQ(TE::ChildAt(t, 0), nullptr);
    EXPECT_EQ(TE::RandomChild(t), nullptr);
    EXPECT_EQ(TE::FirstChild<Tag>(t), nullptr);

    GameObject& a = Child("A", 1);
    GameObject& b = Child("B");
    GameObject& c = Child("C", 3);
    struct Case {
        int index;
        GameObject* expected;
    };
    // Indices just outside either end give null, as well as the three valid ones giving their
    // child.
    const Case cases[] = {{-1, nullptr}, {0, &a}, {1, &b}, {2, &c}, {3, nullptr}};
    for (const auto& k : cases) {
        Transform* got = TE::ChildAt(t, k.index);
        EXPECT_EQ(got ? &got->gameObject() : nullptr, k.expected) << k.index;
    }
    EXPECT_EQ(&TE::FirstChild(t)->gameObject(), &a);
    EXPECT_EQ(&TE::LastChild(t)->gameObject(), &c);
    EXPECT_EQ(TE::FirstChild<Tag>(t)->number, 1);
    EXPECT_EQ(TE::LastChild<Tag>(t)->number, 3);
    EXPECT_EQ(TE::ChildAt<Tag>(t, 1), nullptr);  // B has none
    EXPECT_EQ(TE::ChildAt<Tag>(t, 5), nullptr);
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"A", "B", "C"}));

    const auto tags = TE::ChildrenAsComponents<Tag>(t);
    // B carries no Tag and is left out, so no null entry appears.
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0]->number, 1);
    EXPECT_EQ(tags[1]->number, 3);

    EXPECT_TRUE(Extensions::GameObjectExtensions::HasComponent<Tag>(a));
    EXPECT_FALSE(Extensions::GameObjectExtensions::HasComponent<Tag>(b));
    EXPECT_TRUE(
        Extensions::GameObjectExtensions::HasComponent<engine::Component>(b));  // its transform
    EXPECT_FALSE(Extensions::GameObjectExtensions::HasComponent<Other>(a));
}

TEST_F(TransformExtensionsTest, RandomChildComesFromTheSharedGenerator) {
    for (int i = 0; i < 4; ++i) Child("C" + std::to_string(i));
    // Seeding the shared generator makes the 40 picks repeatable; the second seeding below replays
    // them.
    engine::Random::InitState(7);
    std::vector<Transform*> first;
    for (int i = 0; i < 40; ++i) first.push_back(TE::RandomChild(parent->transform()));
    engine::Random::InitState(7);
    std::vector<bool> seen(4, false);
    for (int i = 0; i < 40; ++i) {
        Transform* c = TE::RandomChild(parent->transform());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c, first[static_cast<std::size_t>(i)]);  // same seed, same picks
        seen[static_cast<std::size_t>(c->GetSiblingIndex())] = true;
    }
    // Each of the four children must turn up at least once, which rules out a range that misses
    // the first or last one.
    EXPECT_EQ(seen, std::vector<bool>(4, true));
}

TEST_F(TransformExtensionsTest, SortChildrenOrdersTaggedChildrenFirstAndKeepsEqualOnesInOrder) {
    Child("five", 5);
    Child("plain");
    Child("two", 2);
    Child("twoAgain", 2);
    Child("one", 1);
    // The comparison returns a negative, zero or positive number. The two children numbered 2
    // compare as zero and keep their order.
    TE::SortChildren<Tag>(parent->transform(), [](Tag& x, Tag& y) { return x.number - y.number; });
    // The sorted components take sibling indices 0..3; the child without one ends up last.
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"one", "two", "twoAgain", "five", "plain"}));

    // Descending.
    TE::SortChildren<Tag>(parent->transform(), [](Tag& x, Tag& y) { return y.number - x.number; });
    // The equal pair still reads two, twoAgain: a descending sort is not the ascending result
    // reversed.
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"five", "two", "twoAgain", "one", "plain"}));
}

TEST_F(TransformExtensionsTest, SortChildrenStopsAfterCountPlusTenPasses) {
    for (int i = 0; i < 3; ++i) Child("c" + std::to_string(i), i);
    int comparisons = 0;
    // A comparison that always says "greater" never settles.
    TE::SortChildren<Tag>(parent->transform(), [&](Tag&, Tag&) {
        ++comparisons;
        return 1;
    });
    // Three components give 2 neighbouring pairs a pass, and the limit is 3 + 10 = 13 passes, so
    // 26 comparisons. Without the limit this comparison would loop forever.
    EXPECT_EQ(comparisons, (3 + 10) * 2);
    EXPECT_EQ(ChildNames().size(), 3u);

    // Fewer than two: nothing compared.
    engine::World w;
    GameObject& single = w.CreateObject("P");
    w.CreateObject("only", &single.transform()).AddComponent<Tag>();
    comparisons = 0;
    TE::SortChildren<Tag>(single.transform(), [&](Tag&, Tag&) { return ++comparisons; });
    EXPECT_EQ(comparisons, 0);
}

TEST_F(TransformExtensionsTest, DestroyChildrenIsDeferredFromLastToFirst) {
    Child("A", 0);
    Child("B", 0);
    Child("C", 0);
    TE::DestroyChildren(parent->transform());
    EXPECT_EQ(parent->transform().childCount(), 3);  // still there this frame
    // The deferred destruction takes effect in this step, so the child count changes only after
    // it.
    world.Step();
    EXPECT_EQ(parent->transform().childCount(), 0);
    // The names are recorded in the order the objects go, last child first.
    EXPECT_EQ(*destroyed, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(TransformExtensionsTest, DestroyChildrenImmediateGoesInChildOrderAtOnce) {
    Child("A", 0);
    Child("B", 0);
    Child("C", 0);
    TE::DestroyChildrenImmediate(parent->transform());
    EXPECT_EQ(parent->transform().childCount(), 0);
    // The opposite order to the deferred variant, and no step of the world is needed.
    EXPECT_EQ(*destroyed, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(TransformExtensionsTest, ScaleShortcuts) {
    Transform& t = Child("S").transform();
    t.SetLocalScale({2, 3, 4});
    // Flipping negates the current sign, whereas the Set variant below forces the sign it is
    // given.
    TE::FlipScaleByAxis(t, TransformAxis::Y);
    EXPECT_EQ(t.localScale(), Vector3(2, -3, 4));
    TE::SetScaleFlipByAxis(t, TransformAxis::Y, false);
    EXPECT_EQ(t.localScale(), Vector3(2, 3, 4));
    TE::SetScaleFlipByAxis(t, TransformAxis::X, true);
    // Repeating the call must leave x at -2; a toggle would bring it back to 2.
    TE::SetScaleFlipByAxis(t, TransformAxis::X, true);
    EXPECT_EQ(t.localScale(), Vector3(-2, 3, 4));
    TE::FlipScaleByAxis(t, TransformAxis::Z);
    EXPECT_EQ(t.localScale(), Vector3(-2, 3, -4));

    t.SetLocalPosition({1, 2, 3});
    t.SetLocalRotation(Quaternion::Euler(10, 20, 30));
    TE::Reset(t);
    EXPECT_EQ(t.localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(t.localRotation(), Quaternion::Identity());
    EXPECT_EQ(t.localScale(), Vector3(1, 1, 1));
}

TEST_F(TransformExtensionsTest, PositionShortcutsInBothSpaces) {
    // The parent's offset separates the two spaces: a local (1, 1, 1) is (11, 21, 31) in the
    // world.
    parent->transform().SetPosition({10, 20, 30});
    Transform& t = Child("P").transform();
    t.SetLocalPosition({1, 1, 1});
    TE::SetPositionX(t, 5);  // world
    ExpectNear(t.position(), {5, 21, 31});
    TE::SetPositionY(t, 2, Space::Self);
    // The earlier world x of 5 reads as 5 - 10 = -5 locally, and setting y leaves it alone.
    ExpectNear(t.localPosition(), {-5, 2, 1});
    TE::SetPositionZ(t, 0, Space::World);
    ExpectNear(t.position(), {5, 22, 0});
    TE::SetPositionY(t, 7);
    ExpectNear(t.position(), {5, 7, 0});
    TE::SetPositionX(t, 3, Space::Self);
    TE::SetPositionZ(t, 4, Space::Self);
    // y was last set to 7 in the world, which is 7 - 20 = -13 below the parent.
    ExpectNear(t.localPosition(), {3, -13, 4});

    parent->transform().SetLocalScale({2, 2, 2});
    t.SetLocalPosition({0, 0, 0});
    TE::TranslateByAxis(t, TransformAxis::X, 3, Space::Self);
    // 3 local units become 6 in the world under a scale of 2, so x is 10 + 6 = 16.
    ExpectNear(t.position(), {16, 20, 30});  // local units are scaled by the parent
    TE::TranslateByAxis(t, TransformAxis::Y, 3, Space::World);
    // A world move ignores the parent's scale and adds exactly 3 to y.
    ExpectNear(t.position(), {16, 23, 30});
}

TEST_F(TransformExtensionsTest, RotationShortcuts) {
    parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    Transform& t = Child("R").transform();
    t.SetLocalRotation(Quaternion::Euler(30, 0, 0));

    // Kept from before the first turn, so that the expected rotations build on a fixed start and
    // not on earlier results.
    const Quaternion before = t.rotation();
    TE::RotateByAxis(t, TransformAxis::Z, 45);
    ExpectSameRotation(t.rotation(), before * Quaternion::AngleAxis(45, {0, 0, 1}));
    TE::RotateByAxis(t, TransformAxis::X, 10, Space::World);
    ExpectSameRotation(t.rotation(), before * Quaternion::AngleAxis(45, {0, 0, 1}) *
                                         Quaternion::AngleAxis(10, {1, 0, 0}));

    // Starts again from a known local rotation, as the turns above have added up.
    t.SetLocalRotation(Quaternion::Euler(30, 0, 0));
    TE::RotateByAxis(t, TransformAxis::Y, 20, Space::Self);
    ExpectSameRotation(t.localRotation(),
                       Quaternion::Euler(30, 0, 0) * Quaternion::AngleAxis(20, {0, 1, 0}));

    t.SetLocalRotation(Quaternion::Euler(30, 40, 0));
    TE::SetRotationEulerByAxis(t, TransformAxis::Z, 50, Space::Self);
    // Only z changes; the local x and y angles are read and written back.
    ExpectNear(t.localEulerAngles(), {30, 40, 50});
    TE::SetRotationEulerZ(t, 15);  // world space
    // This local hides the fixture's member of the same name for the rest of the test. It keeps
    // the angles as read back, since y in world space also depends on the parent's turn.
    const Vector3 world = t.eulerAngles();
    EXPECT_NEAR(world.z, 15, 1e-3f);
    TE::SetRotationEulerByAxis(t, TransformAxis::X, 5, Space::World);
    EXPECT_NEAR(t.eulerAngles().x, 5, 1e-3f);
    // Setting x must leave the other two world angles as they were, so y is compared with the
    // saved value.
    EXPECT_NEAR(t.eulerAngles().y, world.y, 1e-3f);
    EXPECT_NEAR(t.eulerAngles().z, 15, 1e-3f);
    TE::SetRotationEulerZ(t, 70, Space::Self);
    EXPECT_NEAR(t.localEulerAngles().z, 70, 1e-3f);
}

}  // namespace
