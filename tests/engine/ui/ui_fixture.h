#pragma once
// A world with a 720 x 1280 screen and one canvas at the reference resolution, so canvas units
// are pixels and the canvas's centre is the screen's centre.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_helpers.h"

namespace engine::testing {

class UiFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        world.GetSystem<Screen>().SetResolution(720, 1280);
        canvasObject = &world.CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
    }
    // A UI object of the given size centred at (x, y) from its parent's lower-left corner (on the
    // screen, for a child of the canvas).
    GameObject& Box(const std::string& name, float x, float y, float w, float h,
                    Transform* parent = nullptr) {
        GameObject& go =
            ui::CreateUIObject(world, name, parent ? parent : &canvasObject->transform());
        auto& rt = *go.GetComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.sizeDelta = {w, h};
        rt.anchoredPosition = {x, y};  // from the parent's lower-left corner
        return go;
    }
    GameObject& ButtonBox(const std::string& name, float x, float y, float w, float h, int* clicks,
                          Transform* parent = nullptr) {
        GameObject& go = Box(name, x, y, w, h, parent);
        go.AddComponent<Image>();
        auto& b = go.AddComponent<Button>();
        b.onClick.AddListener([clicks] { ++*clicks; });
        return go;
    }
    World world;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine::testing
