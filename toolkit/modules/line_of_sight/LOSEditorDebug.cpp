/*
 * Previews a line-of-sight cone by recasting the caster on the same object from that object's pose
 * on each update, then drawing the result at once.
 */
#include "toolkit/modules/line_of_sight/LOSEditorDebug.h"

#include "engine/content/TypeBuilder.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/platform/Application.h"

namespace TamselExtra::LineOfSight
{

void LOSEditorDebug::RegisterFields(engine::TypeBuilder<LOSEditorDebug>& t)
{
    t.Field("isOn", &LOSEditorDebug::isOn);
    t.Field("inGame", &LOSEditorDebug::inGame);
    t.Field("eyeHeight", &LOSEditorDebug::eyeHeight);
}

LOSCaster* LOSEditorDebug::caster()
{
    if (LOSCaster* alive = m_caster.Get())
        return alive;
    // A failed lookup is repeated on the next call, so a caster added later is still picked up.
    m_caster = GetSceneObject() ? GetSceneObject()->GetComponent<LOSCaster>() : nullptr;
    return m_caster.Get();
}

void LOSEditorDebug::OnUpdate()
{
    LOSCaster* c = isOn ? caster() : nullptr;
    if (!c || !(inGame || !engine::Application::IsPlaying()))
        return;
    const engine::Transform* t = GetTransform();
    // The bake comes before Render, which draws the mesh it has just replaced.
    c->CastAndBake(t->Position() + t->Up() * eyeHeight, t->Forward(), t->Up());
    c->Render();
}

} // namespace TamselExtra::LineOfSight
