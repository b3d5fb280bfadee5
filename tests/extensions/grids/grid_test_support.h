#pragma once
// Shared helpers for the grid tests: readable printing of points and a catcher that reports the
// kind, message and parameter of an engine exception.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/errors.h"
#include "engine/runtime/text_encoding.h"
#include "extensions/grids/hex_point2d.h"
#include "extensions/grids/point2d.h"

namespace Extensions {
inline void PrintTo(const Point2D& p, std::ostream* os) {
    *os << engine::ToUtf8(p.ToString());
}
inline void PrintTo(const HexPoint2D& p, std::ostream* os) {
    *os << engine::ToUtf8(p.ToString());
}
}  // namespace Extensions

namespace grid_test {

struct Failure {
    std::string kind;
    std::string message;
    std::string param;
};

// The engine exception that f throws, or none when it returns.
template <typename F>
std::optional<Failure> Catch(F&& f) {
    try {
        f();
    } catch (const engine::Exception& e) {
        return Failure{e.KindName(), e.Message(), e.ParamName()};
    }
    return std::nullopt;
}

}  // namespace grid_test
