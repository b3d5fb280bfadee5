#pragma once
// The failures shared by the grids. Errors the grids raise "without message" carry the platform's
// default text for their kind, so that a caller who logs them still reads something useful.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/errors.h"

namespace Extensions {

// An argument-out-of-range error that also carries the value at fault.
class ArgumentOutOfRangeWithValueException : public engine::ArgumentOutOfRangeException {
  public:
    ArgumentOutOfRangeWithValueException(std::string paramName, std::int64_t actualValue,
                                         const std::string& message)
        : engine::ArgumentOutOfRangeException(message, std::move(paramName)),
          actualValue(actualValue) {}
    std::int64_t ActualValue() const { return actualValue; }

  private:
    std::int64_t actualValue;
};

namespace detail {

[[noreturn]] inline void ThrowArgument() {
    throw engine::ArgumentException("Value does not fall within the expected range.");
}
[[noreturn]] inline void ThrowArgumentNull(std::string paramName) {
    throw engine::ArgumentNullException("Value cannot be null.", std::move(paramName));
}
[[noreturn]] inline void ThrowArgumentOutOfRange(std::string paramName) {
    throw engine::ArgumentOutOfRangeException(
        "Specified argument was out of the range of valid values.", std::move(paramName));
}
[[noreturn]] inline void ThrowIndexOutOfRange() {
    throw engine::IndexOutOfRangeException("Index was outside the bounds of the array.");
}
[[noreturn]] inline void ThrowInvalidOperation(
    const std::string& message = "Operation is not valid due to the current state of the object.") {
    throw engine::InvalidOperationException(message);
}
[[noreturn]] inline void ThrowNotImplemented() {
    throw engine::NotImplementedException("The method or operation is not implemented.");
}

}  // namespace detail
}  // namespace Extensions
