#pragma once
// Renderers: what the backend draws in the 3D scene. A renderer draws while it is enabled and
// its object is active. MeshRenderer draws a mesh with one material.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_membership.h"

namespace engine {

enum class RendererKind { Mesh, Trail, Sprite };

class Renderer : public Component {
  public:
    Renderer() = default;
    // A copy draws with the same material as the original, as a shared one: a per-object copy
    // is never shared silently with the clone, which makes its own on first material().
    Renderer(const Renderer& other);

    virtual RendererKind kind() const = 0;

    // The material the renderer draws with: the shared one until material() made the renderer's
    // own copy, then that copy (as the platform does). May be null.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    // Draw with this material, shared with whoever else holds it.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // The renderer's own copy of its material, made from the shared one on first use (a plain
    // "Default-Material" when there was none). Changes affect this renderer only.
    Material& material();
    // Draw with a new copy of source owned by this renderer (null: no material).
    void SetMaterial(const std::shared_ptr<Material>& source);
    bool hasOwnMaterial() const { return own_; }

    // Draw order among renderers at the same distance; higher draws later.
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Kept by the render system.
    RenderMembership rendering;

  private:
    std::shared_ptr<Material> material_;
    bool own_ = false;
};

class MeshRenderer final : public ComponentOf<MeshRenderer, Renderer> {
  public:
    RendererKind kind() const override { return RendererKind::Mesh; }
    Mesh mesh;
    // Objects on a ring that wraps around along world x with this period (world units), centred
    // on x = 0: the mesh is drawn again one period to the other side where that copy reaches
    // into the ring, so an object leaving one edge of the ring is seen entering at the other,
    // and never twice however wide the view. 0 draws it once.
    float wrapWidth = 0;
};

}  // namespace engine
