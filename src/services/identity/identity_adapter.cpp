/*
 * Reports sign-in outcomes for the adapters: each is logged first, then raised to the listeners,
 * if there are any. Only the log line shortens the device's identifier; listeners get it in full.
 */
#include "services/identity/identity_adapter.h"

#include "engine/platform/device.h"
#include "engine/platform/log.h"

namespace TesselEntity {
namespace {

// The first count code points of a UTF-8 text.
std::string Leading(const std::string& text, std::size_t count) {
    std::size_t end = 0;
    std::size_t seen = 0;
    while (end < text.size() && seen < count) {
        // Takes a lead byte, then its continuation bytes (10xxxxxx), so no character is split:
        // four code points of "é12345" are the five bytes of "é123".
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        ++seen;
    }
    return text.substr(0, end);
}

}  // namespace

std::string IdentityAdapter::ShownIdentifier(const std::string& identifier) {
    if (identifier.empty() || identifier != engine::Device::UniqueIdentifier()) return identifier;
    return Leading(identifier, 4) + "\u2026";
}

void IdentityAdapter::NotifyLogInSuccess(const std::string& identifier) {
    engine::Log::Info(TypeName() + ": Login success (id: " + ShownIdentifier(identifier) + ")");
    if (OnLogInSuccess.HasListeners()) OnLogInSuccess.Invoke(identifier);
}

void IdentityAdapter::NotifyLogInFail(const std::string& errorMessage) {
    engine::Log::Info(TypeName() + ": Login fail. " + errorMessage + ".");
    if (OnLogInFail.HasListeners()) OnLogInFail.Invoke(errorMessage);
}

}  // namespace TesselEntity
