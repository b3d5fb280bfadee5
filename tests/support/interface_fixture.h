#pragma once
// The game's interface on the headless backend at 720 x 1280, built as the game scene builds it,
// with its own data and pictures folders. Touches go through the real input path: a finger down
// and up at the centre of an object's rectangle on the screen.
#include <gtest/gtest.h>

#include <string>

#include "assembly/interface_scene.h"
#include "engine/core/world.h"
#include "engine/headless/headless_backend.h"
#include "engine/platform/device.h"
#include "engine/runtime/culture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_helpers.h"
#include "support/temp_dir.h"

namespace interface_test {

inline engine::HeadlessBackend::Settings ScreenOf(int width, int height,
                                                  double frameSeconds = 1.0 / 60.0) {
    engine::HeadlessBackend::Settings s;
    s.width = width;
    s.height = height;
    s.frameSeconds = frameSeconds;
    s.recordDraws = false;
    return s;
}

class InterfaceFixture : public ::testing::Test {
  protected:
    explicit InterfaceFixture(engine::HeadlessBackend::Settings settings = ScreenOf(720, 1280))
        : backend(settings) {}

    void SetUp() override {
        engine::Device::ResetForTests();
        engine::Device::SetDataDirectory(data.path());
        engine::Device::SetPicturesDirectory(data / "Pictures");
        backend.Attach(world);
        world.RegisterScene(0, [this](engine::World& w) {
            BeforeInterface(w);
            ui = assembly::BuildInterface(w, options);
            AfterInterface(w);
        });
        world.LoadSceneNow(0);
        world.Step();
    }
    void TearDown() override {
        world.Shutdown();
        engine::Device::ResetForTests();
        engine::Culture::ResetCurrent();
    }
    // Parts of the scene made before the interface (they may change the options) and after it;
    // no creation step has run yet in either.
    virtual void BeforeInterface(engine::World&) {}
    virtual void AfterInterface(engine::World&) {}

    CanvasManager& canvas() { return *ui.canvasManager; }

    // A finger down on the object's centre and up again: two frames.
    void Touch(engine::GameObject& object) {
        auto layout = engine::ui::LayoutOf(object);
        ASSERT_TRUE(layout.has_value()) << object.Name() << " is not under a canvas";
        backend.Tap(layout->toScreen.Apply(layout->rect.center()));
        world.Step(2);
    }
    // The active object at a path below a panel (or any path ui::FindActive takes).
    engine::GameObject& Part(engine::Component& panel, const std::string& path) {
        engine::Transform* t = &panel.transform();
        std::string rest = path;
        while (!rest.empty()) {
            std::string name = rest.substr(0, rest.find('/'));
            rest = rest.size() > name.size() ? rest.substr(name.size() + 1) : "";
            engine::Transform* next = nullptr;
            for (engine::Transform* c : t->children()) {
                if (!next && c->gameObject().Name() == name) next = c;
            }
            if (!next) throw std::runtime_error("no part " + path);
            t = next;
        }
        return t->gameObject();
    }
    void TouchPart(engine::Component& panel, const std::string& path) { Touch(Part(panel, path)); }

    test_support::TempDir data;
    engine::World world;
    engine::HeadlessBackend backend;
    assembly::InterfaceOptions options;
    assembly::InterfaceScene ui;
};

}  // namespace interface_test
