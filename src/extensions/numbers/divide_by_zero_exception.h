#pragma once
// The platform's integer division by zero, raised where C++ would leave it undefined.
#include "engine/errors.h"

namespace Extensions {

class DivideByZeroException : public engine::Exception {
  public:
    DivideByZeroException() : engine::Exception("Attempted to divide by zero.") {}
    const char* KindName() const override { return "DivideByZeroException"; }
};

}  // namespace Extensions
