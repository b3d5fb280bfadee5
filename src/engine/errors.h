#pragma once
// The platform's exception kinds. Each carries a fixed message and, for argument errors, the
// name of the parameter at fault; tests compare both separately.
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

class Exception : public std::runtime_error {
  public:
    explicit Exception(const std::string& message, std::string paramName = {})
        : std::runtime_error(message), message_(message), paramName_(std::move(paramName)) {}
    const std::string& Message() const { return message_; }
    const std::string& ParamName() const { return paramName_; }
    // The kind's name, as log lines and dumps show it ("ArgumentException").
    virtual const char* KindName() const { return "Exception"; }

  private:
    std::string message_;
    std::string paramName_;
};

#define ENGINE_EXCEPTION_KIND(Name, Base)                       \
    class Name : public Base {                                  \
      public:                                                   \
        using Base::Base;                                       \
        const char* KindName() const override { return #Name; } \
    };

ENGINE_EXCEPTION_KIND(ArgumentException, Exception)
ENGINE_EXCEPTION_KIND(ArgumentNullException, ArgumentException)
ENGINE_EXCEPTION_KIND(ArgumentOutOfRangeException, ArgumentException)
ENGINE_EXCEPTION_KIND(InvalidOperationException, Exception)
ENGINE_EXCEPTION_KIND(NotImplementedException, Exception)
ENGINE_EXCEPTION_KIND(IndexOutOfRangeException, Exception)
ENGINE_EXCEPTION_KIND(FormatException, Exception)
ENGINE_EXCEPTION_KIND(InvalidCastException, Exception)
ENGINE_EXCEPTION_KIND(KeyNotFoundException, Exception)
// A destroyed scene object or component was used as if it were alive.
ENGINE_EXCEPTION_KIND(MissingObjectException, Exception)

#undef ENGINE_EXCEPTION_KIND

}  // namespace engine
