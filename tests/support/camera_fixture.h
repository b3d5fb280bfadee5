#pragma once
// The scene most drawing tests start from: an orthographic camera at z = -10 showing ten units of
// height, and flat-coloured meshes in front of it.
#include <memory>
#include <string>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace test_support {

// A camera on a new object named name at (0, 0, -10), orthographic, five units above and below
// the centre, clearing to background.
inline engine::Camera& AddOrthographicCamera(engine::World& world, engine::Color background,
                                             const std::string& name = "Camera") {
    engine::GameObject& go = world.CreateObject(name);
    go.transform().SetPosition({0, 0, -10});
    auto& camera = go.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5;
    camera.backgroundColor = background;
    return camera;
}

// A mesh on a new object named name at `at`, drawn with a material of its own in color (named
// material, or after the object).
inline engine::MeshRenderer& AddColoredMesh(engine::World& world, const std::string& name,
                                            engine::Vector3 at, engine::Color color,
                                            engine::Mesh mesh = engine::Mesh::Cube(),
                                            const std::string& material = {}) {
    engine::GameObject& go = world.CreateObject(name);
    go.transform().SetPosition(at);
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    auto m = std::make_shared<engine::Material>(material.empty() ? name : material);
    m->SetColor("_Color", color);
    renderer.SetSharedMaterial(m);
    return renderer;
}

}  // namespace test_support
