#pragma once
// A world with a 720 x 1280 screen and a root canvas at that reference resolution (one canvas
// unit a pixel, the canvas's centre the screen's centre).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_helpers.h"

namespace test_support {

class CanvasFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        world.GetSystem<engine::Screen>().SetResolution(720, 1280);
        canvasObject = &world.CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<engine::Canvas>();
        canvas->referenceResolution = {720, 1280};
    }
    // A UI object of the given size with its pivot at (x, y) from the parent's centre.
    engine::RectTransform& Box(const std::string& name, float x, float y, float w, float h,
                               engine::Transform* parent = nullptr) {
        engine::GameObject& go =
            engine::ui::CreateUIObject(world, name, parent ? parent : &canvasObject->transform());
        auto& rt = *go.GetComponent<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
        rt.sizeDelta = {w, h};
        rt.anchoredPosition = {x, y};
        return rt;
    }

    engine::World world;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace test_support
