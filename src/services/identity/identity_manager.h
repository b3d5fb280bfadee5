#pragma once
// The identity service manager: brings its adapters up and lets a caller pick one. It never signs
// in by itself: a caller takes an adapter, attaches to its events and calls LogIn().
#include "services/identity/identity_adapter.h"
#include "services/service_manager.h"

namespace TesselEntity {

class IdentityManager
    : public engine::ComponentOf<IdentityManager, SelectableServiceManager<IdentityAdapter>> {
  public:
    TESSEL_TYPE_NAME(IdentityManager, "TesselEntity.IdentityManager");

    template <class T>
    T* FindIdentityAdapterOfType() const {
        return FindOfType<T>();
    }
};

}  // namespace TesselEntity
