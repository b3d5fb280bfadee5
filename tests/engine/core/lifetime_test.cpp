// Structural changes made from inside callbacks: destroying, deactivating, creating and loading
// while the scene core is walking. Nothing may be touched after it is freed (the sanitizer build
// checks that), skipped, repeated, or told apart by its address.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/event.h"

using namespace engine;

namespace {

using Strings = std::vector<std::string>;

// Logs its lifecycle calls and runs an optional action at each.
struct Actor : ComponentOf<Actor> {
    Strings* log = nullptr;
    std::function<void(Actor&)> onAwake, onDisable, onDestroy, onUpdate;
    void Awake() override { Run("Awake", onAwake); }
    void OnDisable() override { Run("OnDisable", onDisable); }
    void OnDestroy() override { Run("OnDestroy", onDestroy); }
    void Update() override { Run("Update", onUpdate); }
    void Run(const char* what, const std::function<void(Actor&)>& action) {
        if (log) log->push_back(gameObject().Name() + "." + what);
        if (action) action(*this);
    }
};

Actor& AddActor(GameObject& go, Strings& log) {
    auto& a = go.AddComponent<Actor>();
    a.log = &log;
    return a;
}

int CountOf(const Strings& log, const std::string& what) {
    return static_cast<int>(std::count(log.begin(), log.end(), what));
}

}  // namespace

// -------------------------------------------------------------- destroying from callbacks

struct DestroyCase {
    const char* name;
    bool immediate;       // DestroyImmediate of the parent, else Destroy at the frame's end
    bool childByDisable;  // the parent's OnDisable destroys the child at once, else OnDestroy
};

// Named in test listings by its case, not by its bytes (which hold addresses).
void PrintTo(const DestroyCase& c, std::ostream* os) {
    *os << c.name;
}

class DestroyFromCallbackTest : public ::testing::TestWithParam<DestroyCase> {};

TEST_P(DestroyFromCallbackTest, ATreeGoesOnceWhateverItsCallbacksDestroy) {
    const DestroyCase& c = GetParam();
    Strings log;
    World world;
    auto& parent = world.CreateObject("parent");
    auto& child = world.CreateObject("child", &parent.transform());
    auto& grandchild = world.CreateObject("grandchild", &child.transform());
    Actor& p = AddActor(parent, log);
    AddActor(child, log);
    AddActor(grandchild, log);
    Handle<GameObject> childHandle(child);
    auto destroyChild = [&](Actor&) {
        if (GameObject* g = childHandle.Get()) world.DestroyImmediate(*g);
    };
    (c.childByDisable ? p.onDisable : p.onDestroy) = destroyChild;
    if (c.immediate) {
        world.DestroyImmediate(parent);
    } else {
        world.Destroy(parent);
    }
    world.Step();
    for (const char* name : {"parent", "child", "grandchild"}) {
        EXPECT_EQ(CountOf(log, std::string(name) + ".OnDisable"), 1) << name;
        EXPECT_EQ(CountOf(log, std::string(name) + ".OnDestroy"), 1) << name;
    }
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(world.ObjectCount(), 0u);
    EXPECT_EQ(world.PendingReleaseCount(), 0u);  // freed at the frame's end
}

INSTANTIATE_TEST_SUITE_P(Cases, DestroyFromCallbackTest,
                         ::testing::Values(DestroyCase{"ImmediateDisable", true, true},
                                           DestroyCase{"ImmediateDestroy", true, false},
                                           DestroyCase{"FrameEndDisable", false, true},
                                           DestroyCase{"FrameEndDestroy", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lifetime, AnAwakeThatDestroysASiblingSkipsItAndTouchesNothingFreed) {
    Strings log;
    World world;
    world.RegisterScene(0, [&](World& w) {
        auto& root = w.CreateObject("root");
        auto& first = w.CreateObject("first", &root.transform());
        auto& second = w.CreateObject("second", &root.transform());
        w.CreateObject("third", &root.transform());
        AddActor(root, log);
        Handle<GameObject> victim(second);
        AddActor(first, log).onAwake = [&w, victim](Actor&) {
            if (GameObject* g = victim.Get()) w.DestroyImmediate(*g);
        };
        AddActor(second, log);
        AddActor(*w.Find("root/third"), log);
    });
    world.LoadSceneNow(0);
    EXPECT_EQ(log, (Strings{"root.Awake", "first.Awake", "third.Awake"}));
    EXPECT_EQ(world.Find("root/second"), nullptr);
    world.Step();
    EXPECT_EQ(world.ObjectCount(), 3u);
}

TEST(Lifetime, AComponentDestroyedByAnEarlierAwakeIsNotAwokenAndNoneIsSkipped) {
    Strings log;
    World world;
    world.RegisterScene(0, [&](World& w) {
        auto& go = w.CreateObject("go");
        Actor& a = AddActor(go, log);
        Actor& b = AddActor(go, log);
        Actor& c = AddActor(go, log);
        Handle<Actor> victim(b);
        a.onAwake = [&w, victim](Actor&) {
            if (Actor* v = victim.Get()) w.DestroyImmediate(*v);
        };
        c.onAwake = [](Actor& self) { self.log->push_back("third"); };
    });
    world.LoadSceneNow(0);
    EXPECT_EQ(log, (Strings{"go.Awake", "go.Awake", "third"}));
}

TEST(Lifetime, ADestroyedObjectReadsAsGoneDuringItsOwnCallbacks) {
    Strings log;
    World world;
    auto& go = world.CreateObject("go");
    Actor& a = AddActor(go, log);
    Handle<GameObject> self(go);
    bool foundDuringDisable = true;
    a.onDisable = [&](Actor&) { foundDuringDisable = world.Find("go") != nullptr; };
    // A second destroy from inside the first one's callbacks is a no-op.
    a.onDestroy = [&](Actor& me) { world.DestroyImmediate(me.gameObject()); };
    world.DestroyImmediate(go);
    EXPECT_FALSE(foundDuringDisable);
    EXPECT_EQ(CountOf(log, "go.OnDestroy"), 1);
    EXPECT_FALSE(self);
    EXPECT_THROW(world.CreateObject("late", &go.transform()), InvalidOperationException);
}

// -------------------------------------------------------------- scene loads

TEST(Lifetime, TemplatesGoWithTheSceneThatBuiltThemUnlessKept) {
    World world;
    Handle<GameObject> first, kept;
    int builds = 0;
    world.RegisterScene(0, [&](World& w) {
        GameObject& t = w.CreateTemplate("Block");
        w.CreateObject("part", &t.transform());
        if (builds++ == 0) {
            first = Handle<GameObject>(t);
            GameObject& k = w.CreateTemplate("Kept");
            w.DontDestroyOnLoad(k);
            kept = Handle<GameObject>(k);
        }
    });
    world.CreateTemplate("BeforeAnyScene");
    for (int i = 0; i < 5; ++i) world.LoadSceneNow(0);
    world.Step();
    EXPECT_FALSE(first);
    EXPECT_TRUE(kept);
    EXPECT_EQ(world.TemplateCount(), 4u);  // this scene's two parts, the kept one, the early one
    EXPECT_EQ(world.PendingReleaseCount(), 0u);
}

TEST(Lifetime, ALoadTellsObjectsApartByIdentityNotAddress) {
    // The first root's OnDestroy destroys the second root and makes a new object in its place;
    // a freed address used again must not make the new object count as the old one.
    Strings log;
    World world;
    int builds = 0;
    world.RegisterScene(0, [&](World& w) {
        if (builds++ > 0) return;
        auto& a = w.CreateObject("a");
        auto& b = w.CreateObject("b");
        Handle<GameObject> hb(b);
        AddActor(a, log).onDestroy = [&w, hb](Actor&) {
            if (GameObject* g = hb.Get()) w.DestroyImmediate(*g);
            auto& fresh = w.CreateObject("fresh");
            w.DontDestroyOnLoad(fresh);
        };
        AddActor(b, log);
    });
    world.LoadSceneNow(0);
    world.LoadScene(0);
    world.Step();
    EXPECT_EQ(CountOf(log, "b.OnDestroy"), 1);
    ASSERT_NE(world.Find("fresh"), nullptr);
    EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST(Lifetime, ALoadFromAFrameCallFreesTheOldSceneOnlyAtTheFrameEnd) {
    Strings log;
    World world;
    int builds = 0;
    world.RegisterScene(0, [&](World& w) {
        ++builds;
        auto& a = w.CreateObject("a");
        AddActor(a, log).onUpdate = [&w, &builds](Actor& self) {
            if (builds == 1) {
                w.LoadSceneNow(0);
                // Still readable memory: the component that asked is mid-call.
                self.log->push_back(self.gameObject().Name() + " after load");
            }
        };
    });
    world.LoadSceneNow(0);
    world.Step();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(CountOf(log, "a after load"), 1);
    world.Step();
    EXPECT_EQ(world.ObjectCount(), 1u);
    EXPECT_EQ(world.PendingReleaseCount(), 0u);
}

// -------------------------------------------------------------- clones

namespace {

struct Part : ComponentOf<Part> {};

// Holds a handle to a base type that its copy fills from a derived one, as a hand-written copy
// does; and an event with a subscription.
struct Holder : ComponentOf<Holder> {
    Handle<Part> part;
    Handle<Component> asBase;
    Event<> changed;
    Holder() = default;
    Holder(const Holder& o)
        : ComponentOf<Holder>(o), part(o.part), asBase(o.part), changed(o.changed) {}
};

}  // namespace

TEST(Lifetime, ACloneRemapsHandlesWhateverTheirStaticTypeAndCopiesNoSubscriptions) {
    World world;
    GameObject& tpl = world.CreateTemplate("T");
    GameObject& inner = world.CreateObject("inner", &tpl.transform());
    Part& tplPart = inner.AddComponent<Part>();
    Holder& h = tpl.AddComponent<Holder>();
    h.part = Handle<Part>(tplPart);
    Handle<Component> converted = h.part;  // a conversion outside a clone stays as it is
    EXPECT_EQ(converted.Get(), &tplPart);
    int calls = 0;
    h.changed.Add([&calls] { ++calls; });

    GameObject& copy = world.Instantiate(tpl);
    Holder& c = *copy.GetComponent<Holder>();
    Part* clonePart = copy.GetComponentInChildren<Part>();
    ASSERT_NE(clonePart, nullptr);
    EXPECT_EQ(c.part.Get(), clonePart);
    EXPECT_EQ(c.asBase.Get(), clonePart);
    EXPECT_FALSE(c.changed.HasListeners());
    c.changed.Invoke();
    EXPECT_EQ(calls, 0);
}

// -------------------------------------------------------------- events

namespace {

struct Listener : ComponentOf<Listener> {
    int calls = 0;
    std::function<void()> action;
    void OnRaised() {
        ++calls;
        if (action) action();
    }
};

}  // namespace

struct RaiseCase {
    const char* name;
    // What the first handler does to the second listener while the event is raised.
    enum class What { Remove, RemoveInNestedRaise, DestroyImmediate, DestroyObject } what;
};

// Named in test listings by its case, not by its bytes (which hold addresses).
void PrintTo(const RaiseCase& c, std::ostream* os) {
    *os << c.name;
}

class RemovedDuringRaiseTest : public ::testing::TestWithParam<RaiseCase> {};

TEST_P(RemovedDuringRaiseTest, IsNotCalledInTheRaiseInProgress) {
    World world;
    Event<> e;
    Event<> nested;
    auto& first = world.CreateObject("first").AddComponent<Listener>();
    auto& second = world.CreateObject("second").AddComponent<Listener>();
    Handle<Listener> h(second);
    first.action = [&] {
        Listener* s = h.Get();
        if (!s) return;
        switch (GetParam().what) {
            case RaiseCase::What::Remove:
                e.Remove(s, &Listener::OnRaised);
                break;
            case RaiseCase::What::RemoveInNestedRaise:
                nested.Invoke();
                break;
            case RaiseCase::What::DestroyImmediate:
                world.DestroyImmediate(*s);
                break;
            case RaiseCase::What::DestroyObject:
                world.DestroyImmediate(s->gameObject());
                break;
        }
    };
    nested.Add([&] { e.Remove(&second, &Listener::OnRaised); });
    e.Add(&first, &Listener::OnRaised);
    e.Add(&second, &Listener::OnRaised);
    auto snapshot = e;  // a copy raised instead of the original sees the removal too
    snapshot.Invoke();
    EXPECT_EQ(first.calls, 1);
    if (Listener* s = h.Get()) {
        EXPECT_EQ(s->calls, 0);
    }
    EXPECT_EQ(e.Count(), 1u);
    world.Step();  // frees what was destroyed; raising again must not touch it
    e.Invoke();
    EXPECT_EQ(first.calls, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemovedDuringRaiseTest,
    ::testing::Values(RaiseCase{"Remove", RaiseCase::What::Remove},
                      RaiseCase{"RemoveInNestedRaise", RaiseCase::What::RemoveInNestedRaise},
                      RaiseCase{"DestroyComponent", RaiseCase::What::DestroyImmediate},
                      RaiseCase{"DestroyObject", RaiseCase::What::DestroyObject}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lifetime, RemovingThroughACopyLeavesTheOriginal) {
    Event<> e;
    int calls = 0;
    HandlerId id = e.Add([&calls] { ++calls; });
    Event<> copy = e;
    EXPECT_TRUE(copy.Remove(id));
    e.Invoke();
    copy.Invoke();
    EXPECT_EQ(calls, 1);
}
