#pragma once
// The concrete inspector lists, one per item type, because the editor shows and saves only
// non-generic types. Each starts empty.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "extensions/collections/inspector_list.h"

namespace Extensions {

class IntList : public InspectorList<std::int32_t> {
  public:
    IntList() = default;
};

class FloatList : public InspectorList<float> {
  public:
    FloatList() = default;
};

class StringList : public InspectorList<std::u16string> {
  public:
    StringList() = default;
};

// References to engine objects; a destroyed object reads as none.
class ObjectList : public InspectorList<engine::Handle<engine::Object>> {
  public:
    ObjectList() = default;
};

// References to scripted components; a destroyed component reads as none.
class ComponentList : public InspectorList<engine::Handle<engine::Component>> {
  public:
    ComponentList() = default;
};

class ColorList : public InspectorList<engine::Color> {
  public:
    ColorList() = default;
    // A copy of the initial colours, in their order.
    explicit ColorList(std::span<const engine::Color> initial) : InspectorList(initial) {}
    ColorList(std::initializer_list<engine::Color> initial) : InspectorList(initial) {}
};

class Vector2List : public InspectorList<engine::Vector2> {
  public:
    Vector2List() = default;
};

class Vector3List : public InspectorList<engine::Vector3> {
  public:
    Vector3List() = default;
};

class Vector4List : public InspectorList<engine::Vector4> {
  public:
    Vector4List() = default;
};

}  // namespace Extensions
