/*
 * Provides scalar helpers for rounding, wrapping, angles, easing and powers of two. Angles are in
 * degrees, and the angle functions build on Repeat to find the short way round the circle. The
 * conversions to int go through SaturateToInt, so large or NaN inputs still give a defined result.
 */
#include "engine/math/MathUtil.h"

#include <climits>

namespace engine::math
{

namespace
{

// Float-to-int conversion of an out-of-range value is undefined behaviour; saturate instead.
int SaturateToInt(float whole)
{
    if (std::isnan(whole))
    {
        return 0;
    }
    // This is 2^31, compared with >= because a float cannot hold INT_MAX exactly.
    if (whole >= 2147483648.0f)
    {
        return INT_MAX;
    }
    if (whole < -2147483648.0f)
    {
        return INT_MIN;
    }
    return static_cast<int>(whole);
}

template <typename T> T MinOf(std::initializer_list<T> values)
{
    // An empty list gives zero, since there is no first element to start from.
    if (values.size() == 0)
    {
        return T{};
    }
    T best = *values.begin();
    for (const T v : values)
    {
        best = v < best ? v : best;
    }
    return best;
}

template <typename T> T MaxOf(std::initializer_list<T> values)
{
    if (values.size() == 0)
    {
        return T{};
    }
    T best = *values.begin();
    for (const T v : values)
    {
        best = v > best ? v : best;
    }
    return best;
}

} // namespace

float Min(std::initializer_list<float> values)
{
    return MinOf(values);
}
float Max(std::initializer_list<float> values)
{
    return MaxOf(values);
}
int Min(std::initializer_list<int> values)
{
    return MinOf(values);
}
int Max(std::initializer_list<int> values)
{
    return MaxOf(values);
}

float MoveTowards(float current, float target, float maxDelta)
{
    // Returning the target once it is within reach avoids stepping past it: from 9 towards 10 by 3
    // gives 10.
    if (Abs(target - current) <= maxDelta)
    {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

// Takes the short way round without wrapping the result: 350 towards 10 by 5 gives 355. Once the
// target is closer than maxDelta, it is returned as passed in.
float MoveTowardsAngle(float current, float target, float maxDelta)
{
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta)
    {
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    // Eases in and out: t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// Moves like a critically damped spring. The caller must keep currentVelocity between calls, as it
// carries the motion from step to step.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime)
{
    // The lower limit keeps omega finite when smoothTime is zero.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    // Cheap, accurate enough approximation of exp(-omega * dt).
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance caps the speed; the target is moved to match, and the real one is kept
    // for the overshoot test.
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float originalTarget = target;
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // The approximation can step past the target; stop exactly on it instead of oscillating.
    if ((originalTarget - current > 0.0f) == (output > originalTarget))
    {
        output = originalTarget;
        currentVelocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : 0.0f;
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime)
{
    // Moves the target to within half a turn of current, so the damping takes the short way.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float LerpAngle(float a, float b, float t)
{
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f)
    {
        delta -= 360.0f;
    }
    return a + delta * Clamp01(t);
}

// Wraps t into the range from 0 to length, negative values too: -1 with length 3 gives 2. The
// clamp catches rounding errors at the ends.
float Repeat(float t, float length)
{
    if (length == 0.0f)
    {
        return 0.0f;
    }
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Runs up to length and back down: with length 3, t = 4 gives 2.
float PingPong(float t, float length)
{
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

// Gives the signed short way round: 350 to 10 is 20, 10 to 350 is -20, and exactly half a turn
// stays 180.
float DeltaAngle(float current, float target)
{
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f)
    {
        delta -= 360.0f;
    }
    return delta;
}

bool Approximately(float a, float b)
{
    // The tolerance grows with the larger magnitude; the Epsilon term takes over near zero, where
    // a relative one would shrink to nothing.
    return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Round(float f)
{
    const float low = std::floor(f);
    const float fraction = f - low;
    if (fraction < 0.5f)
    {
        return low;
    }
    if (fraction > 0.5f)
    {
        return low + 1.0f;
    }
    // Exactly halfway: take whichever neighbour is even.
    return std::fmod(low, 2.0f) == 0.0f ? low : low + 1.0f;
}

int RoundToInt(float f)
{
    return SaturateToInt(Round(f));
}
int FloorToInt(float f)
{
    return SaturateToInt(std::floor(f));
}
int CeilToInt(float f)
{
    return SaturateToInt(std::ceil(f));
}

// Copies the highest set bit into all lower ones, then adds 1: 5 - 1 = 4 fills to 7 and gives 8.
// Subtracting 1 first leaves exact powers unchanged. Inputs above 2^30 give 2^30, as the next
// power does not fit an int.
int NextPowerOfTwo(int value)
{
    if (value <= 1)
    {
        return 1;
    }
    if (value > (1 << 30))
    {
        return 1 << 30;
    }
    unsigned v = static_cast<unsigned>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1u);
}

int ClosestPowerOfTwo(int value)
{
    const int next = NextPowerOfTwo(value);
    const int previous = next >> 1;
    // A tie goes to the larger power: 5 gives 4, but 6 gives 8. For inputs up to 1, previous is 0
    // and the result is 1.
    if (previous > 0 && value - previous < next - value)
    {
        return previous;
    }
    return next;
}

} // namespace engine::math
