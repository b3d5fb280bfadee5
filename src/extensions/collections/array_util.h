#pragma once
// Operations that replace the caller's array.
#include <type_traits>
#include <utility>
#include <vector>

namespace Extensions::ArrayUtil {

// Makes the caller's array one element longer, with item in the last place. References into the
// old array do not survive the call.
template <typename T>
void Append(std::vector<T>& array, std::type_identity_t<T> item) {
    array.push_back(std::move(item));
}

}  // namespace Extensions::ArrayUtil
