/*
 * Optionally overrides the visible blade's rotation each frame, keeping only the turn about z.
 */
#include "crafting/rubber/Knife.h"

#include "crafting/camera/SmoothDampTransform.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Transform.h"

void Knife::RegisterFields(engine::TypeBuilder<Knife>& t)
{
    t.Field("m_smoothDampTransform", &Knife::m_smoothDampTransform);
    t.Field("m_lockYXAxies", &Knife::m_lockYXAxies);
    t.Field("m_knifeView", &Knife::m_knifeView);
}

void Knife::OnLateUpdate()
{
    if (!m_lockYXAxies || !m_knifeView)
        return;
    // Both rotations are in world space, so tilt inherited from the parent is dropped as well.
    m_knifeView->SetRotation(engine::Quaternion::Euler(0.f, 0.f, GetTransform()->EulerAngles().z));
}
