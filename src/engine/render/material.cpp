/*
 * Stores a material's colours, floats and texture slots in maps keyed by property name, and keeps
 * a process-wide registry that numbers those names. The overloads taking a number turn it back
 * into a name through PropertyName, so the number must have come from PropertyToID. Getters return
 * a default for an absent name without adding it. The registry locks itself; a material does not.
 */
#include "engine/render/material.h"

#include <deque>
#include <mutex>
#include <unordered_map>

#include "engine/errors.h"

namespace engine {
namespace {

// The two containers mirror each other: names[n] is the name whose number in ids is n, so both
// must grow together under the lock.
struct PropertyIds {
    std::mutex lock;
    std::unordered_map<std::string, int> ids;
    std::deque<std::string> names;  // references stay valid as names are added
};

PropertyIds& Ids() {
    static PropertyIds ids;
    return ids;
}

}  // namespace

// The property maps are copied by value, so later changes to the copy do not reach the source.
// Copying an instance appends the suffix again.
std::shared_ptr<Material> Material::Instance(const Material& source) {
    auto copy = std::make_shared<Material>(source);
    copy->name_ = source.name_ + " (Instance)";
    return copy;
}

int Material::PropertyToID(std::string_view name) {
    PropertyIds& ids = Ids();
    std::lock_guard guard(ids.lock);
    std::string key(name);
    auto it = ids.ids.find(key);
    if (it != ids.ids.end()) return it->second;
    // Taken before the push, the size is the index the name will get: 0 for the first, 1 for the
    // second.
    int id = static_cast<int>(ids.names.size());
    ids.names.push_back(key);
    ids.ids.emplace(std::move(key), id);
    return id;
}

// The reference may outlive the lock because names are only ever appended, never changed or
// removed.
const std::string& Material::PropertyName(int id) {
    PropertyIds& ids = Ids();
    std::lock_guard guard(ids.lock);
    if (id < 0 || static_cast<std::size_t>(id) >= ids.names.size()) {
        throw ArgumentOutOfRangeException("No material property has this identifier.", "nameID");
    }
    return ids.names[static_cast<std::size_t>(id)];
}

void Material::SetColor(std::string_view property, Color value) {
    auto it = colors_.find(property);
    if (it == colors_.end()) {
        colors_.emplace(std::string(property), value);
    } else {
        it->second = value;
    }
}

// Use FindColor where an absent colour must be told apart from one set to transparent black.
Color Material::GetColor(std::string_view property) const {
    return FindColor(property).value_or(Color::Clear());
}

std::optional<Color> Material::FindColor(std::string_view property) const {
    auto it = colors_.find(property);
    if (it == colors_.end()) return std::nullopt;
    return it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    auto it = floats_.find(property);
    if (it == floats_.end()) {
        floats_.emplace(std::string(property), value);
    } else {
        it->second = value;
    }
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
    auto it = textures_.find(property);
    // A slot made here has scale (1, 1) and no texture, so setting the offset alone leaves the
    // other two at their defaults.
    if (it == textures_.end()) it = textures_.emplace(std::string(property), TextureSlot{}).first;
    it->second.offset = offset;
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? Vector2{0, 0} : it->second.offset;
}

void Material::SetTextureScale(std::string_view property, Vector2 scale) {
    auto it = textures_.find(property);
    if (it == textures_.end()) it = textures_.emplace(std::string(property), TextureSlot{}).first;
    it->second.scale = scale;
}

Vector2 Material::GetTextureScale(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? Vector2{1, 1} : it->second.scale;
}

void Material::SetTexture(std::string_view property, std::string textureName) {
    auto it = textures_.find(property);
    if (it == textures_.end()) it = textures_.emplace(std::string(property), TextureSlot{}).first;
    it->second.texture = std::move(textureName);
}

std::string Material::GetTexture(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? std::string() : it->second.texture;
}

// Setting just an offset or scale creates a slot, so it counts as having the property even with no
// texture bound.
bool Material::HasProperty(std::string_view property) const {
    return colors_.count(property) || floats_.count(property) || textures_.count(property);
}

}  // namespace engine
