#pragma once

#include <cmath>
#include <initializer_list>
#include <limits>

namespace engine::math
{

/// The circle constant, single precision.
inline constexpr float PI = 3.14159265358979f;
/// Multiply degrees by this to get radians.
inline constexpr float Deg2Rad = PI / 180.0f;
/// Multiply radians by this to get degrees.
inline constexpr float Rad2Deg = 180.0f / PI;
/// Smallest positive (denormal) float, 1.401298e-45.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
/// Positive infinity.
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
/// Negative infinity.
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

/// Value limited to [min, max] (min wins when the bounds are crossed).
constexpr float Clamp(float value, float min, float max)
{
    if (value < min)
    {
        return min;
    }
    if (value > max)
    {
        return max;
    }
    return value;
}
/// Integer value limited to [min, max].
constexpr int Clamp(int value, int min, int max)
{
    if (value < min)
    {
        return min;
    }
    if (value > max)
    {
        return max;
    }
    return value;
}
/// Value limited to [0, 1].
constexpr float Clamp01(float value)
{
    return Clamp(value, 0.0f, 1.0f);
}

/// a + (b - a) * t with t clamped to [0, 1].
constexpr float Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}
/// a + (b - a) * t for any t.
constexpr float LerpUnclamped(float a, float b, float t)
{
    return a + (b - a) * t;
}
/// Fraction of the way value lies from a to b, clamped to [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value)
{
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

/// Absolute value.
inline float Abs(float v)
{
    return std::fabs(v);
}
/// Absolute value of an integer.
constexpr int Abs(int v)
{
    return v < 0 ? -v : v;
}
/// Smaller of two floats.
constexpr float Min(float a, float b)
{
    return a < b ? a : b;
}
/// Larger of two floats.
constexpr float Max(float a, float b)
{
    return a > b ? a : b;
}
/// Smaller of two integers.
constexpr int Min(int a, int b)
{
    return a < b ? a : b;
}
/// Larger of two integers.
constexpr int Max(int a, int b)
{
    return a > b ? a : b;
}
/// Smallest of the values; 0 for an empty list.
float Min(std::initializer_list<float> values);
/// Largest of the values; 0 for an empty list.
float Max(std::initializer_list<float> values);
/// Smallest of the values; 0 for an empty list.
int Min(std::initializer_list<int> values);
/// Largest of the values; 0 for an empty list.
int Max(std::initializer_list<int> values);

/// f raised to the power p.
inline float Pow(float f, float p)
{
    return std::pow(f, p);
}
/// Square root (NaN for negative input).
inline float Sqrt(float f)
{
    return std::sqrt(f);
}
/// Sine of an angle in radians.
inline float Sin(float radians)
{
    return std::sin(radians);
}
/// Cosine of an angle in radians.
inline float Cos(float radians)
{
    return std::cos(radians);
}
/// Tangent of an angle in radians.
inline float Tan(float radians)
{
    return std::tan(radians);
}
/// Arc sine in radians.
inline float Asin(float f)
{
    return std::asin(f);
}
/// Arc cosine in radians.
inline float Acos(float f)
{
    return std::acos(f);
}
/// Arc tangent in radians.
inline float Atan(float f)
{
    return std::atan(f);
}
/// Angle in radians of the point (x, y), in (-PI, PI].
inline float Atan2(float y, float x)
{
    return std::atan2(y, x);
}
/// e raised to the power f.
inline float Exp(float f)
{
    return std::exp(f);
}
/// Natural logarithm.
inline float Log(float f)
{
    return std::log(f);
}
/// Mathematical floor.
inline float Floor(float f)
{
    return std::floor(f);
}
/// Mathematical ceiling.
inline float Ceil(float f)
{
    return std::ceil(f);
}

/// Moves current towards target by at most maxDelta (a negative maxDelta moves away).
float MoveTowards(float current, float target, float maxDelta);
/// Like MoveTowards for angles in degrees, going the short way round.
float MoveTowardsAngle(float current, float target, float maxDelta);
/// Hermite interpolation from `from` to `to`, t clamped to [0, 1].
float SmoothStep(float from, float to, float t);
/// Critically damped spring towards target; smoothTime (seconds) is clamped to at least 0.0001,
/// maxSpeed limits units per second, currentVelocity (units per second) is read and updated.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed = Infinity, float deltaTime = 0.02f);
/// SmoothDamp for angles in degrees, going the short way round.
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                      float maxSpeed = Infinity, float deltaTime = 0.02f);
/// Lerp between angles in degrees the short way round, t clamped to [0, 1].
float LerpAngle(float a, float b, float t);
/// t wrapped into [0, length]; 0 when length is 0.
float Repeat(float t, float length);
/// t bounced back and forth between 0 and length.
float PingPong(float t, float length);
/// Shortest difference target - current in degrees, in (-180, 180].
float DeltaAngle(float current, float target);

/// |b - a| < max(1e-6 * max(|a|, |b|), 8 * Epsilon).
bool Approximately(float a, float b);

/// Nearest whole number, halves going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
float Round(float f);
/// Round then convert; saturates at the int range, NaN gives 0.
int RoundToInt(float f);
/// Floor then convert; saturates at the int range, NaN gives 0.
int FloorToInt(float f);
/// Ceiling then convert; saturates at the int range, NaN gives 0.
int CeilToInt(float f);
/// 1 for values >= 0, else -1.
constexpr float Sign(float f)
{
    return f >= 0.0f ? 1.0f : -1.0f;
}

/// True for 1, 2, 4, ...; false for zero and negatives.
constexpr bool IsPowerOfTwo(int value)
{
    return value > 0 && (value & (value - 1)) == 0;
}
/// Smallest power of two >= value (1 for value <= 1; 2^30 caps values above it).
int NextPowerOfTwo(int value);
/// Power of two nearest to value (the larger one on a tie; 1 for value <= 1).
int ClosestPowerOfTwo(int value);

} // namespace engine::math
