#pragma once

namespace TesselEntity {

// Offered by data objects that can state their worth; the framework itself never reads it.
class IStorageData {
  public:
    virtual ~IStorageData() = default;
    virtual float WorthValue() const = 0;
};

}  // namespace TesselEntity
