#include "services/identity/standalone_identity_adapter.h"

#include "engine/platform/device.h"
#include "engine/platform/player_prefs.h"

namespace TesselEntity {

std::string StandaloneIdentityAdapter::StoredIdentifier() {
    // The suffixes are the text forms of the two boolean values.
    std::string stored = engine::PlayerPrefs::GetString(std::string(UserIdPrefsKey) + "True", "");
    if (!stored.empty()) return stored;
    return engine::PlayerPrefs::GetString(std::string(UserIdPrefsKey) + "False", "");
}

std::string StandaloneIdentityAdapter::UserIdentifier() const {
    std::string stored = StoredIdentifier();  // read on every call
    if (!IsUserIdentifierAvailable()) return std::string();
    if (!stored.empty()) return stored;
    return engine::Device::UniqueIdentifier();
}

void StandaloneIdentityAdapter::LogIn() {
    isLoggedIn = true;
    NotifyLogInSuccess(UserIdentifier());
}

}  // namespace TesselEntity
