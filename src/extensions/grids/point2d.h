#pragma once
// An integer point of a grid: x the column (growing eastward), y the row (growing southward).
#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>

namespace Extensions {

struct Point2D {
    std::int32_t x = 0;
    std::int32_t y = 0;

    // Stands for no point: both coordinates at the smallest 32-bit integer.
    static const Point2D Null;
    static const Point2D Zero;

    constexpr Point2D() = default;
    constexpr Point2D(std::int32_t x, std::int32_t y) : x(x), y(y) {}
    // From a packed value: x the signed low 16 bits, y the signed high 16 bits.
    constexpr explicit Point2D(std::int32_t dw)
        : x(static_cast<std::int16_t>(LOWORD(dw))), y(static_cast<std::int16_t>(HIWORD(dw))) {}

    constexpr std::int32_t X() const { return x; }
    constexpr void SetX(std::int32_t value) { x = value; }
    constexpr std::int32_t Y() const { return y; }
    constexpr void SetY(std::int32_t value) { y = value; }
    constexpr bool IsZero() const { return x == 0 && y == 0; }

    static constexpr std::int32_t LOWORD(std::int32_t n) { return n & 0xFFFF; }
    // Shifts zeros in, whatever the sign of n.
    static constexpr std::int32_t HIWORD(std::int32_t n) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(n) >> 16);
    }

    constexpr bool operator==(const Point2D&) const = default;
    // The general equality test: true only for an equal Point2D (also inside a std::any).
    template <typename U>
    bool Equals(const U& other) const {
        if constexpr (std::is_same_v<U, Point2D>) {
            return *this == other;
        } else if constexpr (std::is_same_v<U, std::any>) {
            const Point2D* p = std::any_cast<Point2D>(&other);
            return p != nullptr && *this == *p;
        } else {
            return false;
        }
    }
    constexpr std::int32_t GetHashCode() const { return x ^ y; }
    // "[X: 3, Y: -1]".
    std::u16string ToString() const;
};

inline constexpr Point2D Point2D::Null{std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::min()};
inline constexpr Point2D Point2D::Zero{0, 0};

}  // namespace Extensions

template <>
struct std::hash<Extensions::Point2D> {
    std::size_t operator()(const Extensions::Point2D& p) const noexcept {
        return std::hash<std::int32_t>{}(p.GetHashCode());
    }
};
