// The interface's costs per frame and per panel: drawing the HUD with a panel open (every label
// sized to fit its box each frame), and a panel's whole life (cloned from its template, shown,
// hidden, destroyed 0.6666 s later).
#include <benchmark/benchmark.h>

#include "assembly/interface_scene.h"
#include "engine/core/world.h"
#include "engine/headless/headless_backend.h"
#include "engine/render/draw_list.h"
#include "interface/panels/rate_me_panel.h"
#include "interface/panels/settings_panel.h"

namespace {

struct Interface {
    engine::World world;
    engine::HeadlessBackend backend;
    assembly::InterfaceScene ui;
    Interface() {
        backend.Attach(world);
        world.RegisterScene(0, [this](engine::World& w) { ui = assembly::BuildInterface(w); });
        world.LoadSceneNow(0);
        world.Step();
    }
};

void BM_DrawInterfaceWithAPanel(benchmark::State& state) {
    Interface i;
    i.ui.canvasManager->ShowPanel<RateMePanel>();
    i.world.Step(30);
    int points = 0;
    for (auto _ : state) {
        i.ui.canvasManager->SetPoints(points += 100);
        engine::DrawList list = engine::BuildDrawList(i.world, 720, 1280);
        benchmark::DoNotOptimize(list.commands.size());
    }
    state.counters["texts"] = engine::BuildDrawList(i.world, 720, 1280).stats.texts;
}
BENCHMARK(BM_DrawInterfaceWithAPanel);

void BM_PanelLife(benchmark::State& state) {
    Interface i;
    for (auto _ : state) {
        SettingsPanel* panel = i.ui.canvasManager->ShowPanel<SettingsPanel>();
        panel->SetValues(true, false);
        panel->Hide();
        i.world.Step(41);  // past the destruction
    }
    state.counters["objects"] = static_cast<double>(i.world.ObjectCount());
}
BENCHMARK(BM_PanelLife);

}  // namespace
