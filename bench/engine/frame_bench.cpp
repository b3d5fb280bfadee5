// One headless frame of a shaft: rows of ten one-unit box colliders, five units apart, slid
// sideways by code every frame, and a sphere on a kinematic body that falls, bounces on the
// blocks and drops through the gaps between them (back to the top once below the last row).
// And the making and unmaking of such rows from templates, as a level's start and end do.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/renderer.h"

namespace {

using namespace engine;

// Moves every block of its row sideways, wrapping around at ±15 as the game's blocks do.
struct RowSlide : ComponentOf<RowSlide> {
    float speed = 0;
    void Update() override {
        for (Transform* block : transform().children()) {
            Vector3 p = block->localPosition();
            p.x += speed;
            if (speed > 0 && p.x > 15) p.x -= 30;
            if (speed < 0 && p.x < -15) p.x += 30;
            block->SetLocalPosition(p);
        }
    }
};

struct Ball : ComponentOf<Ball> {
    float speed = 0;
    float bottom = 0;
    long long bounces = 0;
    Handle<Rigidbody> body;
    void Awake() override { body = GetComponent<Rigidbody>(); }
    void FixedUpdate() override {
        speed = std::max(speed - 0.02f * 0.8f, -1.0f);
        Vector3 p = body->position();
        if (p.y < bottom) {
            transform().SetPosition({0, 0, 0});  // past the last row: start over at the top
            p = {0, 0, 0};
            speed = 0;
        }
        body->MovePosition(p + Vector3{0, speed, 0});
    }
    void OnCollisionEnter(const Collision& c) override {
        if (c.normal.y > 0.5f) {
            speed = 0.25f;
            ++bounces;
        }
    }
};

void BM_HeadlessFrame(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    World world;
    world.SetFixedRealStep(0.02);  // one physics step in every frame
    for (int i = 0; i < rows; ++i) {
        auto& row = world.CreateObject("row" + std::to_string(i));
        row.transform().SetPosition({0, -5.0f * static_cast<float>(i + 1), 0});
        row.AddComponent<RowSlide>().speed = (i % 2 == 0) ? 0.11f : -0.07f;
        for (int j = 0; j < 10; ++j) {
            auto& block = world.CreateObject("block", &row.transform());
            block.transform().SetLocalPosition({-12.0f + 3.0f * static_cast<float>(j), 0, 0});
            block.AddComponent<BoxCollider>().SetSize({1, 1, 1});
        }
    }
    auto& ballObject = world.CreateObject("ball");
    ballObject.AddComponent<Rigidbody>();
    ballObject.AddComponent<SphereCollider>().SetRadius(0.5f);
    auto& ball = ballObject.AddComponent<Ball>();
    ball.bottom = -5.0f * static_cast<float>(rows + 1);
    world.Step();
    long long frames = 0;
    for (auto _ : state) {
        world.Step();
        ++frames;
    }
    state.counters["colliders"] =
        static_cast<double>(world.GetSystem<PhysicsWorld>().colliderCount());
    state.counters["bounces_per_1k_frames"] =
        1000.0 * static_cast<double>(ball.bounces) / static_cast<double>(frames);
}

// A block as a level makes them: a mesh, a collider, an animator, its own component with
// references to its parts, and a child marking its top face.
struct Cell : ComponentOf<Cell> {
    Handle<Transform> top;
    Handle<Collider> collider;
    bool solid = true;
    void Awake() override {
        if (collider) collider->isTrigger = !solid;
    }
};

// Fills its row with ten blocks from the template, as a level's rows do when it starts.
struct Row : ComponentOf<Row> {
    Cell* cellTemplate = nullptr;
    std::vector<Handle<Cell>> cells;
    void Fill() {
        for (int i = 0; i < 10; ++i) {
            Cell& c = world().Instantiate(*cellTemplate, &transform());
            c.transform().SetLocalPosition({-12.0f + 3.0f * static_cast<float>(i), 0, 0});
            c.solid = i % 3 != 0;
            cells.emplace_back(&c);
        }
    }
};

std::shared_ptr<const AnimatorController> CellController() {
    auto c = std::make_shared<AnimatorController>("Cell");
    c->AddTrigger("Hide");
    c->AddState("Idle", 0);
    c->AddState("Hide", 0.5f).Track("", "Transform.localScale", {{0, Vector3{1, 1, 1}}, {1, {}}});
    c->AddTransition("Idle", "Hide").OnTrigger("Hide");
    return c;
}

// Each iteration makes a row of ten blocks from templates, lives one frame, and is destroyed (and
// released at the end of the next frame), beside `rows` rows that stay.
void BM_RowOfBlocks(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    World world;
    world.SetFixedRealStep(0.02);
    GameObject& cellRoot = world.CreateTemplate("Cell");
    cellRoot.AddComponent<MeshRenderer>().mesh = Mesh::Cube({2.9f, 1, 2.9f});
    auto& box = cellRoot.AddComponent<BoxCollider>();
    box.SetSize({3, 1, 2.9f});
    cellRoot.AddComponent<Animator>().SetController(CellController());
    GameObject& top = world.CreateObject("Top", &cellRoot.transform());
    top.transform().SetLocalPosition({0, 0.5f, 0});
    auto& cell = cellRoot.AddComponent<Cell>();
    cell.top = &top.transform();
    cell.collider = &box;
    GameObject& rowRoot = world.CreateTemplate("Row");
    rowRoot.AddComponent<Row>().cellTemplate = &cell;
    auto makeRow = [&](int i) -> GameObject& {
        Row& row = world.Instantiate(*rowRoot.GetComponent<Row>());
        row.transform().SetPosition({0, -5.0f * static_cast<float>(i + 1), 0});
        row.Fill();
        return row.gameObject();
    };
    for (int i = 0; i < rows; ++i) makeRow(i);
    world.Step();
    for (auto _ : state) {
        GameObject& row = makeRow(rows);
        world.Step();
        world.Destroy(row);
        world.Step();
    }
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
}

}  // namespace

BENCHMARK(BM_HeadlessFrame)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RowOfBlocks)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);
