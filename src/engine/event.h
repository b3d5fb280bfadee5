#pragma once
// Multicast events. A handler is removed by the same target and member function (or the same free
// function, or the id returned for a callable) that added it. Raising walks a snapshot, so handlers
// may add or remove handlers while the event is raised; a handler removed during a raise still runs
// in that raise, as a delegate copy would.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

using HandlerId = std::uint64_t;

template <typename... Args>
class Event {
  public:
    using Function = std::function<void(Args...)>;

    // A member function of a target object. Adding the same pair twice makes it run twice,
    // and each Remove takes away the most recently added copy.
    template <typename T, typename M>
    HandlerId Add(T* target, M method) {
        Key key = MakeKey(target, method);
        return Push(key, [target, method](Args... args) { (target->*method)(args...); });
    }
    template <typename T, typename M>
    bool Remove(T* target, M method) {
        return RemoveKey(MakeKey(target, method));
    }

    // A free function.
    HandlerId Add(void (*fn)(Args...)) {
        Key key{};
        key.kind = std::type_index(typeid(fn));
        std::memcpy(key.method.data(), &fn, sizeof fn);
        return Push(key, fn);
    }
    bool Remove(void (*fn)(Args...)) {
        Key key{};
        key.kind = std::type_index(typeid(fn));
        std::memcpy(key.method.data(), &fn, sizeof fn);
        return RemoveKey(key);
    }

    // Any callable; removed by the returned id. A target may be named so that RemoveAll(target)
    // finds it too.
    HandlerId Add(Function fn, const void* target = nullptr) {
        Key key{};
        key.target = target;
        key.anonymous = true;
        return Push(key, std::move(fn));
    }
    bool Remove(HandlerId id) {
        auto it = std::find_if(handlers_.begin(), handlers_.end(),
                               [id](const auto& h) { return h->id == id; });
        if (it == handlers_.end()) return false;
        handlers_.erase(it);
        return true;
    }
    // Removes every handler bound to the target.
    void RemoveAll(const void* target) {
        std::erase_if(handlers_, [target](const auto& h) { return h->key.target == target; });
    }
    void Clear() { handlers_.clear(); }

    bool HasListeners() const { return !handlers_.empty(); }
    std::size_t Count() const { return handlers_.size(); }

    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        auto snapshot = handlers_;
        for (const auto& h : snapshot) h->fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

  private:
    struct Key {
        const void* target = nullptr;
        std::type_index kind = std::type_index(typeid(void));
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        bool anonymous = false;
        bool operator==(const Key& o) const {
            return !anonymous && !o.anonymous && target == o.target && kind == o.kind &&
                   method == o.method;
        }
    };
    struct Handler {
        HandlerId id;
        Key key;
        Function fn;
    };

    template <typename T, typename M>
    static Key MakeKey(T* target, M method) {
        static_assert(sizeof(M) <= 2 * sizeof(void*), "member pointer too large");
        Key key{};
        key.target = static_cast<const void*>(target);
        key.kind = std::type_index(typeid(M));
        std::memcpy(key.method.data(), &method, sizeof method);
        return key;
    }
    HandlerId Push(const Key& key, Function fn) {
        HandlerId id = ++nextId_;
        handlers_.push_back(std::make_shared<Handler>(Handler{id, key, std::move(fn)}));
        return id;
    }
    bool RemoveKey(const Key& key) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if ((*it)->key == key) {
                handlers_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    std::vector<std::shared_ptr<Handler>> handlers_;
    HandlerId nextId_ = 0;
};

}  // namespace engine
