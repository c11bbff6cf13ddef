/*
 * Turns the transform a little on each DoAnim call, and restores on Revert the local angles that
 * Begin saved.
 */
#include "toolkit/components/Spinner.h"

#include "engine/content/TypeBuilder.h"
#include "engine/math/MathUtil.h"
#include "engine/object/Transform.h"

namespace TamselExtra
{

void Spinner::RegisterFields(engine::TypeBuilder<Spinner>& t)
{
    t.Field("axis", &Spinner::axis);
    t.Field("speed", &Spinner::speed);
    t.Field("space", &Spinner::space);
}

void Spinner::Begin()
{
    cachedEul = Trans()->LocalEulerAngles();
}
void Spinner::Revert()
{
    Trans()->SetLocalEulerAngles(cachedEul);
}
void Spinner::DoAnim()
{
    // Scaling by the frame time keeps the speed independent of frame rate: 90 * 0.02 * 1 turns 1.8
    // degrees.
    Trans()->Rotate(axis, speed * DeltaTime() * speedScale, space);
}

} // namespace TamselExtra
