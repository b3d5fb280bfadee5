#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/world.h"

using namespace engine;

namespace {

std::vector<std::string> gEvents;

struct Part : ComponentOf<Part> {
    std::string id;
    int awakes = 0;
    Handle<Transform> target;          // a reference to a sibling part
    std::vector<Handle<Part>> others;  // references to parts inside and outside the tree
    void Awake() override {
        ++awakes;
        gEvents.push_back(id + ".Awake");
    }
    void OnDestroy() override { gEvents.push_back(id + ".OnDestroy"); }
};

struct Marker : ComponentOf<Marker> {};

bool Near(Vector3 a, Vector3 b) {
    return (a - b).Magnitude() < 1e-4f;
}

}  // namespace

class ObjectsTest : public ::testing::Test {
  protected:
    void SetUp() override { gEvents.clear(); }
    World world;
};

TEST_F(ObjectsTest, ComponentQueriesFollowOrderAndActivity) {
    auto& root = world.CreateObject("root");
    auto& a = world.CreateObject("a", &root.transform());
    auto& a1 = world.CreateObject("a1", &a.transform());
    auto& b = world.CreateObject("b", &root.transform());
    auto& pa1 = a1.AddComponent<Part>();
    auto& pb = b.AddComponent<Part>();
    auto& pb2 = b.AddComponent<Part>();
    EXPECT_EQ(root.GetComponentInChildren<Part>(), &pa1);  // depth first, parent before children
    EXPECT_EQ(b.GetComponents<Part>(), (std::vector<Part*>{&pb, &pb2}));
    a.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Part>(), &pb);
    EXPECT_EQ(root.GetComponentsInChildren<Part>().size(), 2u);
    EXPECT_EQ(root.GetComponentsInChildren<Part>(true).size(), 3u);
    EXPECT_EQ(world.FindObjectsOfType<Part>().size(), 2u);
    EXPECT_EQ(world.FindObjectsOfType<Part>(true).size(), 3u);
    EXPECT_EQ(a1.GetComponentInParent<Transform>(), &a1.transform());
    EXPECT_FALSE(a1.activeInHierarchy());
    EXPECT_TRUE(a1.activeSelf());
    EXPECT_EQ(world.Find("root/b"), &b);
    EXPECT_EQ(world.Find("root/a/a1"), nullptr);  // inactive
}

TEST_F(ObjectsTest, TransformsComposeRotationAndScale) {
    auto& p = world.CreateObject("p");
    auto& c = world.CreateObject("c", &p.transform());
    p.transform().SetLocalPosition({10, 0, 0});
    p.transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    p.transform().SetLocalScale({2, 2, 2});
    c.transform().SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(Near(c.transform().position(), {10, 2, 0}));
    EXPECT_TRUE(Near(c.transform().lossyScale(), {2, 2, 2}));
    c.transform().SetPosition({10, 4, 0});
    EXPECT_TRUE(Near(c.transform().localPosition(), {2, 0, 0}));
    // Reparenting keeps the world position unless asked otherwise.
    c.transform().SetParent(nullptr);
    EXPECT_TRUE(Near(c.transform().position(), {10, 4, 0}));
    c.transform().SetParent(&p.transform(), false);
    EXPECT_TRUE(Near(c.transform().localPosition(), {10, 4, 0}));
    EXPECT_THROW(p.transform().SetParent(&c.transform()), InvalidOperationException);
}

TEST_F(ObjectsTest, HandlesReadAsNoneAfterEachKindOfDestruction) {
    auto& now = world.CreateObject("now");
    auto& child = world.CreateObject("child", &now.transform());
    auto& later = world.CreateObject("later");
    auto& delayed = world.CreateObject("delayed");
    child.AddComponent<Part>().id = "child";
    Handle<GameObject> hNow(now), hChild(child), hLater(later), hDelayed(delayed);
    Handle<Part> hPart(child.GetComponent<Part>());

    world.DestroyImmediate(now);
    EXPECT_FALSE(hNow);
    EXPECT_FALSE(hChild);  // children go with their parent
    EXPECT_FALSE(hPart);
    EXPECT_THROW(hPart->id, MissingObjectException);
    EXPECT_EQ(gEvents.back(), "child.OnDestroy");

    world.Destroy(later);
    world.Destroy(delayed, 0.5f);
    EXPECT_TRUE(hLater);
    world.Step();
    EXPECT_FALSE(hLater);
    EXPECT_TRUE(hDelayed);
    world.Step(28);  // 29/60 s
    EXPECT_TRUE(hDelayed);
    world.Step(1);  // 30/60 s of game time
    EXPECT_FALSE(hDelayed);
}

TEST_F(ObjectsTest, DelayedDestructionWaitsOnGameTime) {
    auto& go = world.CreateObject("x");
    Handle<GameObject> h(go);
    world.Destroy(go, 0.1f);
    world.time().SetTimeScale(0);
    world.Step(100);
    EXPECT_TRUE(h);
    world.time().SetTimeScale(1);
    world.Step(6);
    EXPECT_FALSE(h);
}

TEST_F(ObjectsTest, CloningKeepsLocalTransformRemapsInnerReferencesAndAwakes) {
    auto& outside = world.CreateObject("outside").AddComponent<Part>();
    auto& tpl = world.CreateTemplate("Row");
    auto& block = world.CreateObject("Block", &tpl.transform());
    block.transform().SetLocalPosition({1, 2, 3});
    auto& inner = block.AddComponent<Part>();
    inner.id = "inner";
    auto& rootPart = tpl.AddComponent<Part>();
    rootPart.id = "root";
    rootPart.target = &block.transform();
    rootPart.others = {&inner, &outside};
    EXPECT_EQ(rootPart.awakes, 0);  // templates never run
    EXPECT_TRUE(world.FindObjectsOfType<Part>().size() == 1);

    auto& parent = world.CreateObject("Generator");
    parent.transform().SetPosition({0, -40, 0});
    Part& clone = world.Instantiate(rootPart, &parent.transform());
    EXPECT_NE(&clone, &rootPart);
    EXPECT_EQ(clone.awakes, 1);
    Transform& cloneBlock = clone.transform().GetChild(0);
    EXPECT_EQ(clone.target.Get(), &cloneBlock);
    EXPECT_EQ(clone.others[0].Get(), cloneBlock.gameObject().GetComponent<Part>());
    EXPECT_EQ(clone.others[1].Get(), &outside);  // outside the template: unchanged
    EXPECT_TRUE(Near(cloneBlock.localPosition(), {1, 2, 3}));
    EXPECT_TRUE(Near(cloneBlock.position(), {1, -38, 3}));
    EXPECT_EQ(cloneBlock.gameObject().GetComponent<Part>()->awakes, 1);
    // The template is untouched and still not live.
    EXPECT_EQ(rootPart.target.Get(), &block.transform());
    EXPECT_EQ(world.FindObjectsOfType<Part>().size(), 3u);
}

TEST_F(ObjectsTest, AddComponentAwakesAtOnceOnLiveObjectsAndOnActivation) {
    auto& go = world.CreateObject("go");
    go.SetActive(false);
    auto& p = go.AddComponent<Part>();
    EXPECT_EQ(p.awakes, 0);
    go.SetActive(true);
    EXPECT_EQ(p.awakes, 1);
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(p.awakes, 1);
    world.DestroyImmediate(p);
    EXPECT_EQ(go.GetComponent<Part>(), nullptr);
}

TEST_F(ObjectsTest, DestroyingDuringASceneBuildIsSafe) {
    world.RegisterScene(0, [](World& w) {
        auto& gone = w.CreateObject("gone");
        gone.AddComponent<Part>().id = "gone";
        w.DestroyImmediate(gone);
        w.CreateObject("kept").AddComponent<Part>().id = "kept";
    });
    world.LoadSceneNow(0);
    EXPECT_EQ(world.Find("gone"), nullptr);
    ASSERT_NE(world.Find("kept"), nullptr);
    EXPECT_EQ(world.Find("kept")->GetComponent<Part>()->awakes, 1);
}

namespace {

// Many classes, more than the lookups remember answers for, one of them with the component part
// behind another base (so that the component and the class do not start at the same place).
struct Tagged : ComponentOf<Tagged> {
    int tag = -1;
};
template <int N>
struct Numbered : ComponentOf<Numbered<N>, Tagged> {
    Numbered() { this->tag = N; }
};
struct Ballast {
    virtual ~Ballast() = default;
    double weight[3] = {1, 2, 3};
};
struct BehindAnotherBase : Ballast, ComponentOf<BehindAnotherBase> {
    int value = 42;
};

template <int... N>
void AddNumbered(GameObject& go, std::integer_sequence<int, N...>) {
    (go.AddComponent<Numbered<N>>(), ...);
}

}  // namespace

TEST_F(ObjectsTest, ComponentLookupsAnswerRightForMoreClassesThanTheyRemember) {
    GameObject& go = world.CreateObject("many");
    AddNumbered(go, std::make_integer_sequence<int, 80>{});
    auto& odd = go.AddComponent<BehindAnotherBase>();
    for (int round = 0; round < 3; ++round) {  // answers worked out, then remembered ones
        std::vector<Tagged*> tagged;
        go.GetComponents(tagged);
        ASSERT_EQ(tagged.size(), 80u);
        for (int i = 0; i < 80; ++i) EXPECT_EQ(tagged[static_cast<std::size_t>(i)]->tag, i);
        EXPECT_EQ(go.GetComponent<Numbered<0>>()->tag, 0);
        EXPECT_EQ(go.GetComponent<Numbered<79>>()->tag, 79);
        EXPECT_EQ(go.GetComponent<Numbered<41>>(), go.GetComponents<Tagged>()[41]);
        BehindAnotherBase* found = go.GetComponent<BehindAnotherBase>();
        ASSERT_EQ(found, &odd);
        EXPECT_EQ(found->value, 42);
        EXPECT_EQ(found->weight[2], 3);
        EXPECT_EQ(go.GetComponent<Marker>(), nullptr);
        EXPECT_EQ(world.FindObjectsOfType<Tagged>().size(), 80u);
        EXPECT_EQ(world.FindObjectOfType<BehindAnotherBase>(), &odd);
    }
}

TEST_F(ObjectsTest, AHandleAssignedFromItselfOrACopyStillWatchesItsObject) {
    GameObject& go = world.CreateObject("watched");
    Handle<GameObject> h(&go);
    const Handle<GameObject>& same = h;
    h = same;
    EXPECT_EQ(h.Get(), &go);
    Handle<GameObject> copy = h;
    h = copy;
    copy = Handle<GameObject>();
    EXPECT_EQ(h.Get(), &go);
    world.DestroyImmediate(go);
    EXPECT_FALSE(h);
}

TEST_F(ObjectsTest, AHandleStaysNoneThoughNewObjectsTakeTheDestroyedOnesPlaces) {
    // Liveness is the object's own, never its address or a reused record: handles to objects
    // destroyed long ago read as none while new objects come and go by the thousand.
    std::vector<Handle<GameObject>> gone;
    for (int i = 0; i < 600; ++i) gone.emplace_back(&world.CreateObject("old"));
    Handle<GameObject> copy = gone[10];
    for (auto& h : gone) world.Destroy(*h);
    world.Step();
    for (int round = 0; round < 3; ++round) {
        std::vector<Handle<GameObject>> fresh;
        for (int i = 0; i < 600; ++i) fresh.emplace_back(&world.CreateObject("new"));
        for (const auto& h : gone) EXPECT_FALSE(h);
        EXPECT_FALSE(copy);
        for (const auto& h : fresh) ASSERT_TRUE(h);
        Handle<GameObject> kept = fresh.back();
        for (auto& h : fresh) world.Destroy(*h);
        EXPECT_TRUE(kept);  // until the end of the frame
        world.Step();
        EXPECT_FALSE(kept);
    }
}

namespace {
struct Piece : ComponentOf<Piece> {
    Handle<Transform> parent;
    void Awake() override { parent = transform().parent(); }
};
}  // namespace

TEST(ObjectsOnThreads, ScenesOnTwoThreadsAtOnceKeepTheirObjectsApart) {
    // Objects, components and their liveness come from per-thread storage: two worlds, one a
    // thread, make and drop thousands at once, and a handle made on one thread is let go on the
    // other once its world is gone.
    Handle<GameObject> passed;
    auto play = [](Handle<GameObject>* keep) {
        World world;
        std::vector<Handle<Marker>> markers;
        for (int round = 0; round < 4; ++round) {
            for (int i = 0; i < 500; ++i) {
                GameObject& go = world.CreateObject("o");
                markers.emplace_back(&go.AddComponent<Marker>());
                EXPECT_EQ(
                    world.CreateObject("child", &go.transform()).AddComponent<Piece>().parent.Get(),
                    &go.transform());
            }
            for (auto& m : markers) {
                if (m) world.Destroy(m->gameObject());
            }
            world.Step();
            for (const auto& m : markers) EXPECT_FALSE(m);
            markers.clear();
        }
        EXPECT_EQ(world.ObjectCount(), 0u);
        if (keep) *keep = &world.CreateObject("kept");
    };
    std::thread other(play, &passed);
    play(nullptr);
    other.join();
    EXPECT_FALSE(passed);  // its world ended with the thread
    passed = Handle<GameObject>();
}
