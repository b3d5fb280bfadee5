#include "engine/render/renderer.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine {

Renderer::Renderer(const Renderer& other)
    : Component(other), sortingOrder(other.sortingOrder), material_(other.material_), own_(false) {}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    own_ = false;
}

Material& Renderer::material() {
    // Later calls return the same copy, so changes made through it add up; SetSharedMaterial
    // clears own_, and the next call copies afresh.
    if (!own_) {
        material_ = material_ ? Material::Instance(*material_)
                              : std::make_shared<Material>("Default-Material (Instance)");
        own_ = true;
    }
    return *material_;
}

void Renderer::SetMaterial(const std::shared_ptr<Material>& source) {
    if (!source) {
        material_.reset();
        own_ = false;
        return;
    }
    material_ = Material::Instance(*source);
    own_ = true;
}

void Renderer::OnEnable() {
    world().GetSystem<RenderSystem>().Add(*this);
}

void Renderer::OnDisable() {
    world().GetSystem<RenderSystem>().Remove(*this);
}

}  // namespace engine
