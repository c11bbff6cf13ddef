/*
 * Adds an eased offset to the scale stored by Begin on each step; Revert restores that scale and
 * clears it, after which DoAnim does nothing until the next Begin.
 */
#include "toolkit/components/Pulser.h"

#include "engine/content/TypeBuilder.h"
#include "engine/math/MathUtil.h"
#include "engine/object/Transform.h"

namespace TamselExtra
{

void Pulser::RegisterFields(engine::TypeBuilder<Pulser>& t)
{
    t.Field("scale", &Pulser::scale);
    t.Field("time", &Pulser::time);
}

void Pulser::Begin()
{
    cachedScale = Trans()->LocalScale();
    t = 0.f;
}

void Pulser::Revert()
{
    if (cachedScale)
        Trans()->SetLocalScale(*cachedScale);
    cachedScale.reset();
}

void Pulser::DoAnim()
{
    if (!cachedScale)
        return;
    // With `time` 0.8, `t` 0.2 gives 0.5, 0.4 the peak 1 and 0.8 again 0. A `time` of 0 or less
    // avoids the division.
    const float x = time > 0.f ? engine::math::PingPong(2.f * t / time, 1.f) : 0.f;
    const float f = easeCurve.Evaluate(x);
    Trans()->SetLocalScale(*cachedScale + scale * f);
    t += DeltaTime() * speedScale;
}

} // namespace TamselExtra
