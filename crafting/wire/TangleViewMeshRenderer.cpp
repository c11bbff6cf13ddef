/*
 * Copies the positions of its object's children onto a reversed bone list each frame and turns the
 * bones along the chain.
 */
#include "crafting/wire/TangleViewMeshRenderer.h"

#include "engine/object/Transform.h"

using engine::Transform;

void TangleViewMeshRenderer::RegisterFields(engine::TypeBuilder<TangleViewMeshRenderer>& t)
{
    t.Field("m_Bones", &TangleViewMeshRenderer::m_Bones);
}

void TangleViewMeshRenderer::OnCreate()
{
    // A copy made once: later changes to m_Bones do not reach it.
    m_ReversBones.assign(m_Bones.rbegin(), m_Bones.rend());
}

void TangleViewMeshRenderer::OnUpdate()
{
    Transform* self = GetTransform();
    const size_t count = self->ChildCount();
    // The last bone below reads index k - 2, which needs three entries.
    if (count < 3 || m_ReversBones.size() < count)
        return;
    // Checked before any bone moves, so an unset one never leaves the chain half posed.
    for (size_t k = 0; k < count; ++k)
        if (!m_ReversBones[k])
            return;
    for (size_t k = 0; k < count; ++k)
    {
        Transform* bone = m_ReversBones[k].Get();
        bone->SetPosition(self->GetChild(k)->Position());
        const engine::Vector3 up = m_ReversBones[0]->Up();
        // The last bone has no next one, so it aims at the mirror image of bone k - 2 through
        // itself: at x = 4 with that bone at x = 2, the target is x = 6.
        if (k + 1 < count)
            bone->LookAt(*m_ReversBones[k + 1], up);
        else
            bone->LookAt(bone->Position() * 2.f - m_ReversBones[k - 2]->Position(), up);
    }
}
