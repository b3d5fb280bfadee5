#pragma once
// The sign-in back end that needs no server: sign-in always succeeds, and the identifier is one
// kept in the preference store ("STANDALONE_LOGIN_USER_ID" + "True", else + "False"), or else
// the device's unique identifier. Nothing here writes those keys.
#include <string>

#include "services/identity/identity_adapter.h"

namespace TesselEntity {

class StandaloneIdentityAdapter
    : public engine::ComponentOf<StandaloneIdentityAdapter, IdentityAdapter> {
  public:
    TESSEL_TYPE_NAME_OVERRIDE(StandaloneIdentityAdapter, "TesselEntity.StandaloneIdentityAdapter");

    static constexpr const char* UserIdPrefsKey = "STANDALONE_LOGIN_USER_ID";

    StandaloneIdentityAdapter() = default;
    // A copy starts signed out and not initialised.
    StandaloneIdentityAdapter(const StandaloneIdentityAdapter& other) : ComponentOf(other) {}

    bool IsLoggedIn() const override { return isLoggedIn; }
    bool IsUserIdentifierAvailable() const override { return isInitialized && isLoggedIn; }
    // Empty until initialised and signed in; then the stored identifier, else the device's.
    std::string UserIdentifier() const override;
    void Initialize() override { isInitialized = true; }
    // Signs in (never fails) and reports success with UserIdentifier().
    void LogIn() override;

  private:
    // The value under the "True" key if not empty, else the value under the "False" key.
    static std::string StoredIdentifier();

    bool isLoggedIn = false;
    bool isInitialized = false;
};

}  // namespace TesselEntity
