#pragma once
// Run-time descriptors of storage data types, and the type-erased object reference that storage
// requests and events carry. A request names its data type by descriptor, so the type survives
// from the request until the back end answers, however late that is.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/platform/json.h"
#include "services/type_name.h"

namespace TesselEntity {

class StorageObject;

// One per type for the life of the process: its qualified name and its JSON writer and reader
// (the platform's serialiser of plain objects: fields by name, no indentation).
class StorageDataType {
  public:
    StorageDataType(const StorageDataType&) = delete;
    StorageDataType& operator=(const StorageDataType&) = delete;

    // The descriptor of T, a type the platform's JSON serialiser handles (a type with declared
    // fields, a string, a number, ...). T must be default-constructible.
    template <class T>
    static const StorageDataType& Of();

    const std::string& Name() const { return name_; }
    std::type_index Type() const { return type_; }

    // The JSON text of an object of this type.
    std::string WriteJson(const void* object) const { return write_(object); }
    // A new object of this type read from JSON text: fields matched by name, missing ones left at
    // their defaults. Raises engine::JsonException when the text is not JSON of this type.
    StorageObject ReadJson(std::string_view text) const;

  private:
    using Writer = std::string (*)(const void*);
    using Reader = std::shared_ptr<void> (*)(std::string_view);
    StorageDataType(std::string name, std::type_index type, Writer write, Reader read)
        : name_(std::move(name)), type_(type), write_(write), read_(read) {}

    std::string name_;
    std::type_index type_;
    Writer write_;
    Reader read_;
};

// A shared reference to an object of a storage data type, or none. Loaded objects and failure
// messages (a std::string) travel in it; the holder and the caller share the one object, so a
// change the caller makes is seen by a save that serialises the object later.
class StorageObject {
  public:
    StorageObject() = default;
    template <class T>
    StorageObject(std::shared_ptr<T> object)  // NOLINT: implicit, as a reference converts
        : object_(object), type_(object ? &StorageDataType::Of<std::remove_cv_t<T>>() : nullptr) {}

    // A new object holding value.
    template <class T>
    static StorageObject Make(T value) {
        return StorageObject(std::make_shared<T>(std::move(value)));
    }

    bool HasValue() const { return object_ != nullptr; }
    explicit operator bool() const { return HasValue(); }
    // The object's data type, or nullptr for none.
    const StorageDataType* Type() const { return type_; }
    const void* Get() const { return object_.get(); }

    // The object as a T, or nullptr when it is none or of another type.
    template <class T>
    std::shared_ptr<T> As() const {
        if (!object_ || type_ != &StorageDataType::Of<std::remove_cv_t<T>>()) return nullptr;
        return std::static_pointer_cast<T>(object_);
    }

    // Whether both refer to the same object (or both are none).
    bool operator==(const StorageObject& other) const { return object_ == other.object_; }

  private:
    friend class StorageDataType;
    StorageObject(std::shared_ptr<void> object, const StorageDataType* type)
        : object_(std::move(object)), type_(type) {}

    std::shared_ptr<void> object_;
    const StorageDataType* type_ = nullptr;
};

inline StorageObject StorageDataType::ReadJson(std::string_view text) const {
    return StorageObject(read_(text), this);
}

template <class T>
const StorageDataType& StorageDataType::Of() {
    static_assert(!std::is_const_v<T> && !std::is_reference_v<T>, "name the plain type");
    static const StorageDataType descriptor(
        QualifiedTypeName<T>(), std::type_index(typeid(T)),
        [](const void* object) { return engine::Json::ToJson(*static_cast<const T*>(object)); },
        [](std::string_view text) -> std::shared_ptr<void> {
            return std::make_shared<T>(engine::Json::FromJson<T>(text));
        });
    return descriptor;
}

}  // namespace TesselEntity
