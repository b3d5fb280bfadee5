// Drives the scene core with scripts of structural changes made from inside its callbacks.
//
// The input is a script: each byte pair is one operation and its argument. The scene's
// components (and event handlers and routines) take the next operation whenever they are
// called, so creating, cloning, destroying (now, at the frame's end, later), activating,
// deactivating, reparenting, adding and removing handlers, starting and stopping nested routines
// and loading scenes all happen from inside creation steps, enable/disable, frame and physics
// calls, event raises, routine steps and destruction steps. After every frame the world's
// invariants are checked; a broken one aborts (and the sanitizers catch any use after free).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/event.h"

namespace {

using namespace engine;

const std::uint8_t* gInput = nullptr;
std::size_t gInputSize = 0;

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "scene invariant broken: %s\n", what);
    if (FILE* f = std::fopen("/tmp/scene-crash.bin", "wb")) {
        std::fwrite(gInput, 1, gInputSize, f);
        std::fclose(f);
    }
    std::abort();
}

struct Script;
Script* gScript = nullptr;

class Actor;

// The state one input shares between its callbacks.
struct Script {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    int depth = 0;  // nested operations: callbacks calling callbacks
    World* world = nullptr;
    std::vector<Handle<GameObject>> objects;  // everything ever made, dead or alive
    Handle<GameObject> prototype;             // a template of this scene
    Event<int> shared;
    std::vector<HandlerId> handlers;
    std::vector<Handle<Actor>> actors;
    std::vector<RoutineId> routines;

    bool Next(std::uint8_t& op, std::uint8_t& arg) {
        if (at + 2 > size) return false;
        op = data[at];
        arg = data[at + 1];
        at += 2;
        return true;
    }
    GameObject* Pick(std::uint8_t arg) {
        if (objects.empty()) return nullptr;
        return objects[arg % objects.size()].Get();
    }
    Actor* PickActor(std::uint8_t arg) {
        if (actors.empty()) return nullptr;
        return actors[arg % actors.size()].Get();
    }
    void Run();  // one operation, if the script has one left
};

class Actor : public ComponentOf<Actor> {
  public:
    Handle<GameObject> sibling;  // a reference remapped in clones
    void Awake() override { Act(); }
    void OnEnable() override { Act(); }
    void Start() override { Act(); }
    void FixedUpdate() override { Act(); }
    void Update() override { Act(); }
    void OnDisable() override { Act(); }
    void OnDestroy() override { Act(); }
    void OnShared(int) { Act(); }

    Routine Nested(int levels) {
        Act();
        co_await NextFrame{};
        Act();
        if (levels > 0) co_await Nested(levels - 1);
        Act();
    }

  private:
    static void Act() {
        if (gScript) gScript->Run();
    }
};

void Script::Run() {
    if (depth > 6) return;  // bounded: a callback storm still ends
    std::uint8_t op, arg;
    if (!Next(op, arg)) return;
    ++depth;
    World& w = *world;
    if (std::getenv("SCENE_FUZZ_TRACE"))  // for reading a failing script
        std::fprintf(stderr, "%*sop %d arg %d\n", depth * 2, "", op % 18, arg);
    try {
        switch (op % 18) {
            case 0: {  // create, maybe under another object, with an actor
                GameObject* parent = (arg & 1) ? Pick(arg >> 1) : nullptr;
                GameObject& go = w.CreateObject("o", parent ? &parent->transform() : nullptr);
                objects.emplace_back(go);
                Actor& a = go.AddComponent<Actor>();
                actors.emplace_back(a);
                break;
            }
            case 1: {  // clone the template or a live object
                GameObject* src = (arg & 1) ? Pick(arg >> 1) : prototype.Get();
                if (src) objects.emplace_back(w.Instantiate(*src));
                break;
            }
            case 2:
                if (GameObject* g = Pick(arg)) w.DestroyImmediate(*g);
                break;
            case 3:
                if (GameObject* g = Pick(arg)) w.Destroy(*g);
                break;
            case 4:
                if (GameObject* g = Pick(arg))
                    w.Destroy(*g, 0.02f * static_cast<float>(arg % 5 + 1));
                break;
            case 5:
                if (GameObject* g = Pick(arg)) g->SetActive(true);
                break;
            case 6:
                if (GameObject* g = Pick(arg)) g->SetActive(false);
                break;
            case 7:
                if (Actor* a = PickActor(arg)) handlers.push_back(shared.Add(a, &Actor::OnShared));
                break;
            case 8:
                if (!handlers.empty()) shared.Remove(handlers[arg % handlers.size()]);
                if (Actor* a = PickActor(arg)) shared.Remove(a, &Actor::OnShared);
                break;
            case 9: {
                auto copy = shared;  // raised through a copy too, as SDK callbacks do
                (arg & 1 ? copy : shared).Invoke(arg);
                break;
            }
            case 10:
                if (Actor* a = PickActor(arg))
                    routines.push_back(a->StartRoutine(a->Nested(arg % 3)));
                break;
            case 11:
                if (!routines.empty()) {
                    if (Actor* a = PickActor(arg)) a->StopRoutine(routines[arg % routines.size()]);
                }
                break;
            case 12:
                if (Actor* a = PickActor(arg)) a->StopAllRoutines();
                break;
            case 13:
                w.LoadScene(0);
                break;
            case 14:
                if (GameObject* g = Pick(arg)) actors.emplace_back(g->AddComponent<Actor>());
                break;
            case 15:
                if (Actor* a = PickActor(arg)) w.DestroyImmediate(*a);
                break;
            case 16: {  // reparent, or make a root
                GameObject* child = Pick(arg);
                GameObject* parent = Pick(static_cast<std::uint8_t>(arg * 7 + 3));
                if (child && parent && !parent->transform().IsChildOf(child->transform()))
                    child->transform().SetParent((arg & 1) ? &parent->transform() : nullptr);
                break;
            }
            case 17:
                if (Actor* a = PickActor(arg)) a->SetEnabled(arg & 1);
                break;
        }
    } catch (const std::exception&) {
        // Refusals (a destroyed parent, a template under the scene) are part of the contract.
    }
    --depth;
}

bool ActiveByWalk(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        if (!t->gameObject().activeSelf()) return false;
    }
    return true;
}

std::size_t CheckTree(const GameObject& go, const Transform* parent) {
    if (!go.IsAlive()) Broken("a live tree holds a destroyed object");
    if (go.transform().parent() != parent) Broken("a child's parent is not the one holding it");
    if (go.activeInHierarchy() != ActiveByWalk(go)) Broken("activeInHierarchy is stale");
    for (const auto& c : go.components()) {
        if (!c->IsAlive()) Broken("a live object holds a destroyed component");
        if (&c->gameObject() != &go) Broken("a component's object is not its holder");
    }
    std::size_t n = 1;
    for (const Transform* child : go.transform().children())
        n += CheckTree(child->gameObject(), &go.transform());
    return n;
}

void CheckWorld(World& w, Script& s, bool frameEnded) {
    std::size_t walked = 0;
    for (GameObject* root : w.RootObjects()) {
        if (root->transform().parent()) Broken("a root has a parent");
        walked += CheckTree(*root, nullptr);
    }
    if (walked != w.ObjectCount()) Broken("the object count differs from the live trees");
    if (frameEnded && w.PendingReleaseCount() != 0)
        Broken("destroyed memory outlived the frame's end");
    for (const auto& h : s.objects) {
        if (GameObject* g = h.Get(); g && !g->IsAlive()) Broken("a handle reaches a dead object");
    }
    for (auto* a : w.FindObjectsOfType<Actor>(true)) {
        if (!a->gameObject().IsAlive()) Broken("a query found a destroyed object's component");
    }
}

void BuildScene(World& w) {
    Script& s = *gScript;
    GameObject& root = w.CreateObject("root");
    s.objects.emplace_back(root);
    for (int i = 0; i < 3; ++i) {
        GameObject& child = w.CreateObject("child", &root.transform());
        s.objects.emplace_back(child);
        s.actors.emplace_back(child.AddComponent<Actor>());
    }
    GameObject& proto = w.CreateTemplate("proto");
    GameObject& part = w.CreateObject("part", &proto.transform());
    Actor& a = proto.AddComponent<Actor>();
    a.sibling = Handle<GameObject>(part);
    part.AddComponent<Actor>();
    s.prototype = Handle<GameObject>(proto);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    gInput = data;
    gInputSize = size;
    Script script{data, size};
    gScript = &script;
    {
        World world;
        script.world = &world;
        world.SetFixedRealStep(1.0 / 60.0);
        world.RegisterScene(0, BuildScene);
        try {
            world.LoadSceneNow(0);
        } catch (const std::exception&) {
        }
        CheckWorld(world, script, false);
        // Frames until the script runs out; each frame also takes one operation at top level.
        for (int frame = 0; frame < 64 && script.at + 2 <= script.size; ++frame) {
            script.Run();
            try {
                world.Step();
            } catch (const std::exception&) {
            }
            CheckWorld(world, script, true);
        }
        gScript = nullptr;  // the world's own shutdown runs no script
    }
    return 0;
}
