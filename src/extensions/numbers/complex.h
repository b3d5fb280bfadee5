#pragma once
// A complex number in single precision. Every stored value and every step of arithmetic on the
// parts is a 32-bit float; the elementary functions (cos, sin, exp, log, pow, atan2, cosh, sinh)
// take their arguments widened to double and round their results to float. Division by zero and
// roots, logarithms and powers of zero give infinities or not-a-number parts; nothing is thrown.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/runtime/culture.h"

namespace Extensions {

class Complex {
  public:
    constexpr Complex() = default;
    // From a real part alone (imaginary part 0); also the conversion from float (a double
    // converts only explicitly, below).
    template <std::same_as<float> F>
    constexpr Complex(F real_) : real(real_) {}  // NOLINT(google-explicit-constructor)
    constexpr Complex(float real_, float imaginary_) : real(real_), imaginary(imaginary_) {}
    constexpr Complex(const Complex&) = default;
    constexpr Complex& operator=(const Complex&) = default;

    // The conversions from integers of 8 to 64 bits: the value rounded to a float. Unsigned 32-
    // and 64-bit values pass through a double first; signed 64-bit values are rounded directly.
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char16_t> &&
             !std::same_as<T, char32_t> && !std::same_as<T, wchar_t> &&
             !std::same_as<T, char8_t>) constexpr Complex(T value)
        : real(ToFloat(value)) {}  // NOLINT(google-explicit-constructor)
    // The narrowing conversions from wider floating types.
    constexpr explicit Complex(double value) : real(static_cast<float>(value)) {}
    constexpr explicit Complex(long double value) : real(static_cast<float>(value)) {}

    static const Complex Zero;
    static const Complex One;
    static const Complex OnePlusI;
    static const Complex OneMinusI;
    static const Complex I;
    static const Complex NegativeI;

    constexpr float Real() const { return real; }
    constexpr float Imaginary() const { return imaginary; }
    // sqrt(x^2 + y^2).
    float Magnitude() const;
    constexpr float MagnitudeSquared() const { return real * real + imaginary * imaginary; }
    // atan2(y, x), in [-pi, pi]; the phase of zero is 0.
    float Phase() const;
    // (cos phase, sin phase): the unit value of the same phase; the sign of zero is One.
    Complex Sign() const;
    // Part 0 is the real part, 1 the imaginary part; any other number fails with an
    // argument-out-of-range error for "partIndex".
    float operator[](int partIndex) const;

    static Complex FromPolarCoordinates(float magnitude, float phase);
    static float Abs(const Complex& c) { return c.Magnitude(); }

    Complex Conjugate() const { return {real, -imaginary}; }
    Complex Negation() const { return {-real, -imaginary}; }
    // (x / (x^2 + y^2), -y / (x^2 + y^2)).
    Complex Reciprocal() const;
    Complex Square() const { return {real * real - imaginary * imaginary, 2 * real * imaginary}; }

    static Complex Sqrt(const Complex& c);
    Complex SquareRoot() const { return Sqrt(*this); }
    // Sqrt and its negation, in that order.
    std::vector<Complex> SquareRoots() const;
    // r^(1/f) (cos(phi/f), sin(phi/f)), with 1/f rounded to a float.
    static Complex NthRoot(const Complex& c, float rootOrder);
    Complex NthRoot(float rootOrder) const { return NthRoot(*this, rootOrder); }
    Complex CubicRoot() const { return NthRoot(*this, 3); }
    // The three cube roots at phi/3, phi/3 + 2pi/3 and phi/3 - 2pi/3, in that order.
    std::vector<Complex> CubicRoots() const;
    // The roots k = 0 .. rootOrder - 1 at (phi + 2 pi k) / rootOrder; none for 0. A negative
    // order fails with an argument-out-of-range error for "rootOrder".
    std::vector<Complex> NthRoots(int rootOrder) const;

    // (ln r, phi).
    static Complex Log(const Complex& c);
    // Log(c) with both parts divided by ln(baseValue).
    static Complex Log(const Complex& c, float baseValue);
    // Log(c) / Log(baseValue), a complex division.
    static Complex Log(const Complex& c, const Complex& baseValue);
    // Log(c) with both parts divided by 2.3025851.
    static Complex Log10(const Complex& c);
    Complex NaturalLogarithm() const { return Log(*this); }
    Complex Logarithm(float baseValue) const { return Log(*this, baseValue); }
    Complex Logarithm(const Complex& baseValue) const { return Log(*this, baseValue); }

    // r^f (cos(phi f), sin(phi f)).
    static Complex Pow(const Complex& c, float power);
    // r^a e^(-b phi) (cos t, sin t) with t = a phi + b ln r summed in double, for power (a, b).
    static Complex Pow(const Complex& c, const Complex& power);

    static Complex Sin(const Complex& c);
    static Complex Cos(const Complex& c);
    static Complex Tan(const Complex& c);
    static Complex Sinh(const Complex& c);
    static Complex Cosh(const Complex& c);
    static Complex Tanh(const Complex& c);
    static Complex Asin(const Complex& c);
    static Complex Acos(const Complex& c);
    static Complex Atan(const Complex& c);

    friend Complex operator+(const Complex& a, const Complex& b) {
        return {a.real + b.real, a.imaginary + b.imaginary};
    }
    friend Complex operator+(const Complex& c, float f) { return {c.real + f, c.imaginary}; }
    friend Complex operator+(float f, const Complex& c) { return {f + c.real, c.imaginary}; }
    friend Complex operator-(const Complex& a, const Complex& b) {
        return {a.real - b.real, a.imaginary - b.imaginary};
    }
    friend Complex operator-(const Complex& c, float f) { return {c.real - f, c.imaginary}; }
    friend Complex operator-(float f, const Complex& c) { return {f - c.real, -c.imaginary}; }
    friend Complex operator-(const Complex& c) { return c.Negation(); }
    friend Complex operator*(const Complex& a, const Complex& b) {
        return {a.real * b.real - a.imaginary * b.imaginary,
                a.imaginary * b.real + a.real * b.imaginary};
    }
    friend Complex operator*(const Complex& c, float f) { return {c.real * f, c.imaginary * f}; }
    friend Complex operator*(float f, const Complex& c) { return {f * c.real, f * c.imaginary}; }
    friend Complex operator/(const Complex& a, const Complex& b) { return a * b.Reciprocal(); }
    friend Complex operator/(const Complex& c, float f) { return {c.real / f, c.imaginary / f}; }
    friend Complex operator/(float f, const Complex& c) { return Complex(f, 0) * c.Reciprocal(); }

    // Both parts exactly equal; a not-a-number part is never equal.
    friend bool operator==(const Complex& a, const Complex& b) {
        return a.real == b.real && a.imaginary == b.imaginary;
    }
    friend bool operator!=(const Complex& a, const Complex& b) { return !(a == b); }
    // Equal to another Complex as ==; never equal to a value of any other kind, even one that
    // would convert (Equals(3) is false for (3, 0)).
    template <typename T>
    bool Equals(const T& other) const {
        if constexpr (std::is_same_v<T, Complex>) {
            return *this == other;
        } else {
            return false;
        }
    }
    // The bit pattern of the real part XOR that of the imaginary part.
    std::int32_t GetHashCode() const;
    // -1, 0 or 1 by the magnitudes, as floats compare (a not-a-number magnitude sorts first).
    int CompareTo(const Complex& other) const;

    // The real part alone when the imaginary part is 0 (either sign); otherwise the two parts,
    // joined as "1+2i" or "1-2i". Every "j" is removed from the format before the parts are
    // written; a "j" in it writes the unit as j instead of i ("F1j": 1.0+2.0j, and 2.0 for (2, 0)).
    std::u16string ToString() const;
    std::u16string ToString(std::u16string_view format) const;
    std::u16string ToString(std::u16string_view format,
                            const engine::Culture& formatProvider) const;
    // A missing (null) format fails with the missing-object error when the imaginary part is
    // not 0; otherwise the real part is written in the default form.
    std::u16string ToString(const char16_t* format) const;
    std::u16string ToString(const char16_t* format, const engine::Culture& formatProvider) const;

  private:
    template <typename T>
    static constexpr float ToFloat(T value) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= 4) {
            return static_cast<float>(static_cast<double>(value));
        } else {
            return static_cast<float>(value);
        }
    }

    float real = 0;
    float imaginary = 0;
};

inline constexpr Complex Complex::Zero{0, 0};
inline constexpr Complex Complex::One{1, 0};
inline constexpr Complex Complex::OnePlusI{1, 1};
inline constexpr Complex Complex::OneMinusI{1, -1};
inline constexpr Complex Complex::I{0, 1};
inline constexpr Complex Complex::NegativeI{0, -1};

}  // namespace Extensions
