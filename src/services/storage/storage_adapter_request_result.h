#pragma once
#include <cstdint>

namespace TesselEntity {

// The outcome of a storage request. Empty occurs only for loads: the back end holds nothing.
enum class StorageAdapterRequestResult : std::int32_t {
    Success = 0,
    Fail = 1,
    Empty = 2,
};

}  // namespace TesselEntity
