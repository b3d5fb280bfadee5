#pragma once
// Arithmetic error kinds of the runtime, beside the ones in errors.h: an arithmetic result that
// does not fit its type (time spans, dates) raises OverflowException with the platform's message.
#include "engine/errors.h"

namespace engine {

class ArithmeticException : public Exception {
  public:
    using Exception::Exception;
    const char* KindName() const override { return "ArithmeticException"; }
};

class OverflowException : public ArithmeticException {
  public:
    using ArithmeticException::ArithmeticException;
    const char* KindName() const override { return "OverflowException"; }
};

}  // namespace engine
