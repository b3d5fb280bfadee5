#pragma once
// The life cycle shared by the framework's service managers: the adapters are found on the
// manager's own scene object, brought up one per frame by a waiting routine owned by the manager,
// and the manager reports the end through IsInitialized and OnInitialize.
//
// Calling order for an owner: attach to OnInitialize, call Initialize(), then wait for the event
// or for IsInitialized. The adapter list is filled inside Initialize(), so the lookups work as soon
// as it returns.
#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/errors.h"
#include "engine/event.h"
#include "services/type_name.h"

namespace TesselEntity {

// The platform's text of an invalid-operation error raised without a message of its own.
inline constexpr const char* kInvalidOperationDefaultMessage =
    "Operation is not valid due to the current state of the object.";

template <class TAdapter>
class ServiceManager : public engine::Component {
  public:
    ServiceManager() = default;
    // A copy (a clone of a template) starts afresh: no adapters, not initialised, no listeners.
    ServiceManager(const ServiceManager& other) : engine::Component(other) {}

    // Collects the adapters and begins the initialisation routine; returns at once. With no
    // adapters the manager is initialised, and OnInitialize raised, before this returns. Adapter k
    // (from 0) is initialised in the (k + 1)-th frame after the call.
    virtual void Initialize() {
        FindAllAdapters();
        StartRoutine(StartInitialization());
    }

    // True once the routine has called Initialize() on every adapter (it never waits for an
    // adapter's own readiness). Stays true through a later Initialize().
    bool IsInitialized() const { return isInitialized; }

    // Raised at the end of every initialisation routine.
    engine::Event<> OnInitialize;

    // The adapters found by the last Initialize(), in component order; a destroyed one reads as
    // none.
    const std::vector<engine::Handle<TAdapter>>& Adapters() const { return adapters; }

    void OnDestroy() override {
        for (auto& h : hooked) {
            if (TAdapter* adapter = h.Get()) DetachHooks(*adapter);
        }
        hooked.clear();
    }

  protected:
    // Empties the list and refills it with every adapter on this scene object (not its children),
    // in component order.
    void FindAllAdapters() {
        adapters.clear();
        for (TAdapter* adapter : gameObject().template GetComponents<TAdapter>()) {
            adapters.emplace_back(adapter);
        }
    }

    engine::Routine StartInitialization() {
        std::size_t i = 0;
        while (i < adapters.size()) {
            co_await engine::NextFrame{};
            // A later Initialize() may have refilled the list while this routine waited.
            if (i >= adapters.size()) break;
            engine::Handle<TAdapter> handle = adapters[i];
            if (TAdapter* adapter = handle.Get()) {
                adapter->Initialize();
                // Initialize() may have destroyed the adapter.
                if (TAdapter* live = handle.Get()) Hook(*live);
            }
            ++i;
        }
        isInitialized = true;
        if (OnInitialize.HasListeners()) OnInitialize.Invoke();
    }

    // The first live adapter of type T (or derived from it) in list order, or nullptr.
    template <class T>
    T* FindOfType() const {
        static_assert(std::is_base_of_v<TAdapter, T>, "T must be an adapter of this manager");
        for (const auto& h : adapters) {
            if (T* found = dynamic_cast<T*>(h.Get())) return found;
        }
        return nullptr;
    }

    // The manager's hook for one adapter (forwarding its events), attached once per adapter
    // however often the manager is initialised, and removed when the manager goes.
    virtual void AttachHooks(TAdapter& /*adapter*/) {}
    virtual void DetachHooks(TAdapter& /*adapter*/) {}

    bool isInitialized = false;
    std::vector<engine::Handle<TAdapter>> adapters;

  private:
    void Hook(TAdapter& adapter) {
        std::erase_if(hooked, [](const engine::Handle<TAdapter>& h) { return !h; });
        for (const auto& h : hooked) {
            if (h.Get() == &adapter) return;
        }
        hooked.emplace_back(&adapter);
        AttachHooks(adapter);
    }

    std::vector<engine::Handle<TAdapter>> hooked;
};

// A manager whose caller picks the adapter to use: Current, SetCurrentAdapter<T>, GetAdapter<T>.
template <class TAdapter>
class SelectableServiceManager : public ServiceManager<TAdapter> {
  public:
    SelectableServiceManager() = default;
    SelectableServiceManager(const SelectableServiceManager& other)
        : ServiceManager<TAdapter>(other) {}

    // The adapter chosen by SetCurrentAdapter, or nullptr (also once it has been destroyed).
    TAdapter* Current() const { return currentAdapter.Get(); }

    // Makes the first adapter of type T current. Without one: InvalidOperationException
    // "Adapter of type {T} was not found." and the current adapter stays as it was.
    template <class T>
    void SetCurrentAdapter() {
        T* found = this->template FindOfType<T>();
        if (!found) {
            throw engine::InvalidOperationException(MissingAdapterMessage(QualifiedTypeName<T>()));
        }
        currentAdapter = found;
    }

    // The first adapter of type T; InvalidOperationException without a message when there is
    // none.
    template <class T>
    T& GetAdapter() const {
        T* found = this->template FindOfType<T>();
        if (!found) throw engine::InvalidOperationException(kInvalidOperationDefaultMessage);
        return *found;
    }

  protected:
    virtual std::string MissingAdapterMessage(const std::string& typeName) const {
        return "Adapter of type " + typeName + " was not found.";
    }

    engine::Handle<TAdapter> currentAdapter;
};

}  // namespace TesselEntity
