#pragma once
// Operations on 32-bit floats, computed in single precision unless an operation says otherwise.
// No argument is tested: infinities and not-a-number follow float arithmetic.

namespace Extensions::FloatExtensions {

// f limited to the closed range between min and max, in either order (not-a-number passes).
float ClampTo(float f, float min, float max);
float ClampToPositive(float f);
float ClampToUnit(float f);
// f lies in the closed range between min and max, in either order.
bool InRange(float f, float min, float max);
// Neither infinite nor not-a-number.
bool IsDefinite(float f);

// (f - sourceMin) * (targetMax - targetMin) / (sourceMax - sourceMin) + targetMin, not clamped.
float RemapTo(float f, float sourceMin, float sourceMax, float targetMin, float targetMax);
// (f - sourceMin) / (sourceMax - sourceMin).
float RemapToUnit(float f, float sourceMin, float sourceMax);

// multiple >= 1: the nearest multiple (halves away from zero). 0 < multiple < 1: steps from the
// floor of f by multiple until not below f and gives the closer of the last two steps (the upper
// on a tie); where a step no longer moves the float, f itself is the nearest value it can hold.
// multiple <= 0 raises ArgumentOutOfRangeException ("multiple").
float RoundToNearest(float f, float multiple);
// f rounded to digits significant digits, in doubles (halves to even): ToPrecision(1234.5678, 2)
// is 1200. 0 gives 0; values that cannot change (infinite, not-a-number, or with more digits
// asked than a 64-bit integer holds) come back as they are.
float ToPrecision(float f, int digits);

// 1, -1 or 0 (0 for zero and for not-a-number).
int IntegerSign(float f);
float Sign(float f);
bool ToBool(float f);

// f wrapped into [min, max): fmod(r + fmod(f - min, r), r) + min with r = max - min.
float WrapTo(float f, float min, float max);
// f wrapped into [0, 1).
float WrapToUnit(float f);
// percentage * 0.01 * f.
float ApplyPercentage(float f, float percentage);

}  // namespace Extensions::FloatExtensions
