/*
 * Ties a component's enabled state, routines and destruction to the lifecycle callbacks. State
 * flags change here, while Lifecycle decides which callbacks are due from those flags and the
 * object's activity. The owning object holds the component, so destruction ends by removing it
 * from that object's list.
 */
#include "engine/object/Component.h"

#include "HierarchyVersion.h"
#include "Lifecycle.h"
#include "engine/core/Console.h"
#include "engine/object/CastCache.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"

namespace engine
{

Component::Component() = default;

// Covers components deleted without DestroyNow; after DestroyNow both calls find nothing left to
// do.
Component::~Component()
{
    Routines::StopAll(this);
    Lifecycle::Unregister(this);
}

Transform* Component::GetTransform() const
{
    return m_object ? m_object->GetTransform() : nullptr;
}

void Component::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    // Set before the Lifecycle calls, because SendEnable reads it.
    m_enabled = enabled;
    HierarchyVersion::NoteChange();
    if (enabled)
        Lifecycle::Activate(this);
    else
        Lifecycle::SendDisable(this);
}

bool Component::IsActiveAndEnabled() const
{
    return m_enabled && !m_destroyed && m_object && m_object->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    if (!m_object || !m_object->ActiveInHierarchy() || m_destroyed)
    {
        // The host could never run it: an inactive object hosts no routines.
        Console::LogError("Routine couldn't be started because the object '" + Name() + "' is inactive");
        return {};
    }
    return Routines::Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle)
{
    Routines::Stop(handle);
}
void Component::StopAllRoutines()
{
    Routines::StopAll(this);
}

void Component::DestroyNow()
{
    if (m_destroyed)
        return;
    if (!m_object)
    {
        delete this;
        return;
    }
    if (CachedCast<Transform*>(this) != nullptr)
    {
        Console::LogError("A transform can't be destroyed on its own; destroy its object instead");
        m_destroyRequested = false;
        return;
    }
    // OnDisable comes first, while the component doesn't yet count as destroyed; OnDestroy follows
    // once its routines have stopped.
    Lifecycle::SendDisable(this);
    m_destroyed = true;
    HierarchyVersion::NoteChange();
    Routines::StopAll(this);
    Lifecycle::SendDestroy(this);
    Lifecycle::Unregister(this);
    auto& list = m_object->m_components;
    for (auto it = list.begin(); it != list.end(); ++it)
    {
        if (it->get() == this)
        {
            // Taken out before the erase, so the destructor runs when the list is already
            // consistent again.
            auto owned = std::move(*it);
            list.erase(it);
            return; // owned goes out of scope here and deletes this component
        }
    }
}

} // namespace engine
