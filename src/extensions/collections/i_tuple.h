#pragma once
// What every tuple answers: its number of items, and, as every platform object does, the general
// equality test, a hash code and a text.
#include <cstdint>
#include <string>

namespace Extensions {

class ITuple {
  public:
    virtual ~ITuple() = default;

    virtual int Size() const = 0;
    // False for anything that is not a tuple of the same kind (same item types).
    virtual bool Equals(const ITuple& other) const = 0;
    virtual std::int32_t GetHashCode() const = 0;
    virtual std::u16string ToString() const = 0;

  protected:
    ITuple() = default;
    ITuple(const ITuple&) = default;
    ITuple& operator=(const ITuple&) = default;
};

}  // namespace Extensions
