#pragma once
// Which URLs the game may hand to the system: http, https, market and itms-apps, without spaces
// or control characters. Shared by every platform's Device::OpenURL.
#include <string_view>

namespace engine::url_detail {

// Whether the URL may be opened; a refused one is logged as a warning naming the reason.
bool AcceptUrl(std::string_view url);

}  // namespace engine::url_detail
