#pragma once
// Multicast events. A handler is removed by the same target and member function (or the same free
// function, or the id returned for a callable) that added it.
//
// Raising calls the handlers present when the raise began, in the order added: a handler added
// during a raise runs from the next raise on; a handler removed during a raise (by any handler,
// also in a nested raise) is not called any more, not even in the raise in progress. A handler
// whose target is a scene object or component is skipped, and dropped, once the target is
// destroyed, so an event never calls into a destroyed component.
//
// Copies: a copy holds the same subscriptions, as a delegate copy does (raising a copy is how code
// raises safely when the owner may go during the raise); removing through the event that added a
// handler also stops it in every copy. Removing through a copy leaves the original alone. A copy
// made while a template is cloned starts empty: a clone's components subscribe themselves when
// they awake, exactly as the template's originals did, so no clone ever calls the template.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/clone_context.h"
#include "engine/core/object.h"

namespace engine {

using HandlerId = std::uint64_t;

template <typename... Args>
class Event {
  public:
    using Function = std::function<void(Args...)>;

    Event() : origin_(NextOrigin()) {}
    Event(const Event& other) : origin_(NextOrigin()) {
        if (!CloneContext::Active()) CopyLive(other);
    }
    Event& operator=(const Event& other) {
        if (this == &other) return *this;
        handlers_.clear();
        if (!CloneContext::Active()) CopyLive(other);
        return *this;
    }
    ~Event() = default;

    // A member function of a target object. Adding the same pair twice makes it run twice,
    // and each Remove takes away the most recently added copy.
    template <typename T, typename M>
    HandlerId Add(T* target, M method) {
        Key key = MakeKey(target, method);
        return Push(
            key, [target, method](Args... args) { (target->*method)(args...); }, Watch(target));
    }
    template <typename T, typename M>
    bool Remove(T* target, M method) {
        return RemoveKey(MakeKey(target, method));
    }

    // A free function.
    HandlerId Add(void (*fn)(Args...)) { return Push(FreeKey(fn), fn, {}); }
    bool Remove(void (*fn)(Args...)) { return RemoveKey(FreeKey(fn)); }

    // Any callable; removed by the returned id. A target may be named so that RemoveAll(target)
    // finds it too.
    HandlerId Add(Function fn, const void* target = nullptr) {
        Key key{};
        key.target = target;
        key.anonymous = true;
        return Push(key, std::move(fn), {});
    }
    bool Remove(HandlerId id) {
        auto it = std::find_if(handlers_.begin(), handlers_.end(),
                               [id](const auto& h) { return h->id == id && !h->removed; });
        if (it == handlers_.end()) return false;
        Drop(*it);
        Compact();
        return true;
    }
    // Removes every handler bound to the target.
    void RemoveAll(const void* target) {
        for (auto& h : handlers_) {
            if (h->key.target == target && !h->removed) Drop(h);
        }
        Compact();
    }
    void Clear() {
        for (auto& h : handlers_) {
            if (!h->removed) Drop(h);
        }
        Compact();
    }

    bool HasListeners() const { return Count() > 0; }
    std::size_t Count() const {
        return static_cast<std::size_t>(std::count_if(handlers_.begin(), handlers_.end(),
                                                      [](const auto& h) { return h->Callable(); }));
    }

    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        // By index up to the count at the start: handlers may add (not called now) or remove
        // (marked, taken out once the outermost raise is over) while this runs.
        const std::size_t n = handlers_.size();
        ++raising_;
        struct Done {
            const Event* e;
            ~Done() {
                if (--e->raising_ == 0) e->Compact();
            }
        } done{this};
        for (std::size_t i = 0; i < n && i < handlers_.size(); ++i) {
            std::shared_ptr<Handler> h = handlers_[i];  // keeps the callable alive while it runs
            if (h->Callable()) h->fn(args...);
        }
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
        HandlerId id = 0;
        Key key;
        Function fn;
        std::uint64_t origin = 0;  // the event that added it: only it may retire it
        LifeWatch watched;         // the target's liveness when it is a scene object
        bool watching = false;
        bool removed = false;
        bool Callable() const { return !removed && !(watching && watched.expired()); }
    };

    static std::uint64_t NextOrigin() {
        static std::atomic<std::uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
    template <typename T>
    static LifeWatch Watch(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            if (target) return ObjectLiveness::Of(*target);
        }
        return {};
    }
    static Key FreeKey(void (*fn)(Args...)) {
        Key key{};
        key.kind = std::type_index(typeid(fn));
        std::memcpy(key.method.data(), &fn, sizeof fn);
        return key;
    }
    template <typename T, typename M>
    static Key MakeKey(T* target, M method) {
        static_assert(sizeof(M) <= 2 * sizeof(void*), "member pointer too large");
        Key key{};
        key.target = static_cast<const void*>(target);
        key.kind = std::type_index(typeid(M));
        std::memcpy(key.method.data(), &method, sizeof method);
        return key;
    }
    HandlerId Push(const Key& key, Function fn, LifeWatch watched) {
        HandlerId id = ++nextId_;
        auto h = std::make_shared<Handler>(Handler{id, key, std::move(fn), origin_, {}, false});
        h->watching = !watched.expired();
        h->watched = std::move(watched);
        handlers_.push_back(std::move(h));
        return id;
    }
    bool RemoveKey(const Key& key) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (!(*it)->removed && (*it)->key == key) {
                Drop(*it);
                Compact();
                return true;
            }
        }
        return false;
    }
    // Marks the handler gone; the list shrinks in Compact, never under a raise in progress.
    void Drop(std::shared_ptr<Handler>& h) {
        // Retiring the shared record stops it in copies being raised too; a handler this event
        // only copied is just taken off this event's list.
        if (h->origin == origin_) {
            h->removed = true;
        } else {
            h = Retired();
        }
    }
    static std::shared_ptr<Handler> Retired() {
        auto h = std::make_shared<Handler>();
        h->removed = true;
        return h;
    }
    void Compact() const {
        if (raising_ != 0) return;
        std::erase_if(handlers_, [](const auto& h) { return !h->Callable(); });
    }
    void CopyLive(const Event& other) {
        nextId_ = other.nextId_;
        handlers_.reserve(other.handlers_.size());
        for (const auto& h : other.handlers_) {
            if (h->Callable()) handlers_.push_back(h);
        }
    }

    // Mutable: a raise compacts the list once the outermost raise is over.
    mutable std::vector<std::shared_ptr<Handler>> handlers_;
    mutable int raising_ = 0;
    HandlerId nextId_ = 0;
    std::uint64_t origin_;
};

}  // namespace engine
