#pragma once
#include <string>

#include "engine/core/component.h"
#include "services/identity/i_identity_adapter.h"
#include "services/type_name.h"

namespace TesselEntity {

class IdentityAdapter : public engine::Component, public IIdentityAdapter {
  public:
    TESSEL_TYPE_NAME(IdentityAdapter, "TesselEntity.IdentityAdapter");

    IdentityAdapter() = default;
    IdentityAdapter(const IdentityAdapter& other)
        : engine::Component(other), IIdentityAdapter(other) {}

    // The namespace-qualified name of the adapter's own type, as its log lines show it.
    virtual std::string TypeName() const { return RuntimeTypeName(typeid(*this)); }

    bool IsLoggedIn() const override = 0;
    bool IsUserIdentifierAvailable() const override = 0;
    std::string UserIdentifier() const override = 0;
    void Initialize() override = 0;
    void LogIn() override = 0;

    // How an identifier appears in the log: the device's unique identifier, which also seeds
    // the storage scramble, shows only its first four characters followed by "…"; any other
    // identifier shows as it is.
    static std::string ShownIdentifier(const std::string& identifier);

  protected:
    // Logs "{0}: Login success (id: {1})" and raises OnLogInSuccess(identifier). No state is
    // checked: a back end may report as often as it likes.
    void NotifyLogInSuccess(const std::string& identifier);
    // Logs "{0}: Login fail. {1}." and raises OnLogInFail(errorMessage).
    void NotifyLogInFail(const std::string& errorMessage);
};

}  // namespace TesselEntity
