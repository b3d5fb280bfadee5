#pragma once
// A screen-space canvas: the root of a UI tree, drawn over the 3D scene. Its rectangle covers the
// screen; its units are scaled from the screen's pixels so that a layout made for the reference
// resolution keeps its proportions on other screens (width and height matched by
// matchWidthOrHeight: 0 matches the width, 1 the height, between them a blend in log space).
// Canvases draw in increasing sortingOrder, then in the order they were enabled; a canvas below
// another canvas is a plain part of that one.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// How ScaleWithScreenSize meets a screen of another shape: MatchWidthOrHeight blends as
// matchWidthOrHeight says; Expand scales so that the whole reference area stays on the screen
// (the canvas grows along the screen's longer side, so a portrait layout keeps its full height
// in a landscape window); Shrink scales so that the reference area covers the screen.
enum class CanvasScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class Canvas final : public ComponentOf<Canvas> {
  public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0.5f;
    CanvasScreenMatchMode screenMatchMode = CanvasScreenMatchMode::MatchWidthOrHeight;
    // Canvas units per pixel divisor in ConstantPixelSize mode.
    float scaleFactor = 1;
    int sortingOrder = 0;

    // Screen pixels per canvas unit on a screen of that size (never 0).
    float ScaleFactorFor(float screenWidth, float screenHeight) const;
    // On the world's screen.
    float ComputedScaleFactor() const;
    // The canvas rectangle's size in canvas units on the world's screen.
    Vector2 size() const;
    // No canvas above this one.
    bool isRootCanvas() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
