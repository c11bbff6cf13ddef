/*
 * Swings an object around its starting local rotation: Begin stores the rest angles that DoAnim
 * offsets and Revert writes back, so Begin has to run before either of them.
 */
#include "toolkit/components/Tilter.h"

#include "engine/content/TypeBuilder.h"
#include "engine/math/MathUtil.h"
#include "engine/object/Transform.h"

#include <cmath>

namespace TamselExtra
{

void Tilter::RegisterFields(engine::TypeBuilder<Tilter>& t)
{
    t.Field("axis", &Tilter::axis);
    t.Field("range", &Tilter::range);
    t.Field("speed", &Tilter::speed);
    t.Field("easing", &Tilter::easing);
    t.Field("easeTimeMult", &Tilter::easeTimeMult);
}

void Tilter::Begin()
{
    cachedEul = Trans()->LocalEulerAngles();
    t = 0.f;
}

void Tilter::Revert()
{
    Trans()->SetLocalEulerAngles(cachedEul);
}

void Tilter::DoAnim()
{
    // With the default range and speed, t = 3 gives a phase of 90 degrees, so the sine is 1 and
    // the angle is the full 10.
    float angle = range * std::sin(t * speed * engine::math::Deg2Rad);
    if (easing)
        angle *= easeCurve.Evaluate(t * easeTimeMult);
    Trans()->SetLocalEulerAngles(cachedEul + axis * angle);
    t += DeltaTime() * speedScale;
}

} // namespace TamselExtra
