#include "engine/platform/url_check.h"

#include <string>

#include "engine/platform/log.h"

namespace engine::url_detail {
namespace {

enum class UrlCheck { Accepted, NoScheme, BadScheme, BadCharacters };

UrlCheck CheckUrl(std::string_view url, std::string& scheme) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return UrlCheck::BadCharacters;
    auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == url.size())
        return UrlCheck::NoScheme;
    for (std::size_t i = 0; i < colon; ++i) {
        char c = url[i];
        bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!alpha && !(i > 0 && other)) return UrlCheck::NoScheme;
        scheme.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    for (std::string_view allowed : {"http", "https", "market", "itms-apps"})
        if (scheme == allowed) return UrlCheck::Accepted;
    return UrlCheck::BadScheme;
}

}  // namespace

bool AcceptUrl(std::string_view url) {
    std::string scheme;
    switch (CheckUrl(url, scheme)) {
        case UrlCheck::BadCharacters:
            Log::Warning(
                "Device.OpenURL: refused to open a URL containing spaces or control characters.");
            return false;
        case UrlCheck::NoScheme:
            Log::Warning("Device.OpenURL: refused to open a URL without a scheme.");
            return false;
        case UrlCheck::BadScheme:
            Log::Warning("Device.OpenURL: refused to open a URL with the scheme '" + scheme +
                         "'; only http, https, market and itms-apps URLs are opened.");
            return false;
        case UrlCheck::Accepted:
            break;
    }
    return true;
}

}  // namespace engine::url_detail
