#pragma once
#include <string>

#include "engine/event.h"

namespace TesselEntity {

// A sign-in back end as its users see it. LogIn()'s outcome arrives as OnLogInSuccess(identifier)
// or OnLogInFail(errorMessage).
class IIdentityAdapter {
  public:
    IIdentityAdapter() = default;
    // Listeners belong to the object they were added to: a copy starts without any.
    IIdentityAdapter(const IIdentityAdapter&) {}
    IIdentityAdapter& operator=(const IIdentityAdapter&) = delete;
    virtual ~IIdentityAdapter() = default;

    virtual bool IsLoggedIn() const = 0;
    virtual bool IsUserIdentifierAvailable() const = 0;
    virtual std::string UserIdentifier() const = 0;
    engine::Event<std::string> OnLogInFail;
    engine::Event<std::string> OnLogInSuccess;
    virtual void Initialize() = 0;
    virtual void LogIn() = 0;
};

}  // namespace TesselEntity
