#pragma once
// Axial ("normalized") coordinates of a hexagonal cell; Z = -(X + Y), so X + Y + Z = 0.
#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

namespace Extensions {

struct HexPoint2D {
    std::int32_t x = 0;
    std::int32_t y = 0;

    static const HexPoint2D Zero;

    constexpr HexPoint2D() = default;
    constexpr HexPoint2D(std::int32_t x, std::int32_t y) : x(x), y(y) {}

    constexpr std::int32_t X() const { return x; }
    constexpr void SetX(std::int32_t value) { x = value; }
    constexpr std::int32_t Y() const { return y; }
    constexpr void SetY(std::int32_t value) { y = value; }
    // Wraps around at the 32-bit limits rather than overflowing.
    constexpr std::int32_t Z() const {
        return static_cast<std::int32_t>(
            0u - (static_cast<std::uint32_t>(x) + static_cast<std::uint32_t>(y)));
    }
    constexpr bool IsZero() const { return x == 0 && y == 0; }

    constexpr bool operator==(const HexPoint2D&) const = default;
    // The general equality test: true only for an equal HexPoint2D (also inside a std::any).
    template <typename U>
    bool Equals(const U& other) const {
        if constexpr (std::is_same_v<U, HexPoint2D>) {
            return *this == other;
        } else if constexpr (std::is_same_v<U, std::any>) {
            const HexPoint2D* p = std::any_cast<HexPoint2D>(&other);
            return p != nullptr && *this == *p;
        } else {
            return false;
        }
    }
    constexpr std::int32_t GetHashCode() const { return x ^ y; }
    // "{X: 1, Y: 2, Z: -3}".
    std::u16string ToString() const;
};

inline constexpr HexPoint2D HexPoint2D::Zero{0, 0};

}  // namespace Extensions

template <>
struct std::hash<Extensions::HexPoint2D> {
    std::size_t operator()(const Extensions::HexPoint2D& p) const noexcept {
        return std::hash<std::int32_t>{}(p.GetHashCode());
    }
};
