#include "toolkit/helpers/HideAndDontSaver.h"

#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "toolkit/helpers/ObjectExtensions.h"

namespace TamselExtra
{

HideAndDontSaver::~HideAndDontSaver()
{
    Unsubscribe();
}

HideAndDontSaver* HideAndDontSaver::Set(engine::SceneObject* go,
                                        std::optional<engine::HideFlags> overrideFlags)
{
    if (!engine::IsAlive(go))
        return nullptr;
    auto* h = go->AddComponent<HideAndDontSaver>();
    if (overrideFlags)
        go->SetHideFlags(*overrideFlags);
    return h;
}

void HideAndDontSaver::OnCreate()
{
    GetSceneObject()->SetHideFlags(engine::HideFlags::HideAndDontSave);
    Unsubscribe();
    const uint64_t id = InstanceId();
    // The handlers look the component up by id: it may be gone by the time a notice arrives.
    m_unloadedId = engine::SceneManager::AddSceneUnloaded(
        [id](engine::Scene& scene)
        {
            if (auto* self = dynamic_cast<HideAndDontSaver*>(engine::Object::FindById(id)))
                self->OnSceneGone(scene);
        });
    m_activeChangedId = engine::SceneManager::AddActiveSceneChanged(
        [id](engine::Scene* previous, engine::Scene&)
        {
            if (!previous)
                return;
            if (auto* self = dynamic_cast<HideAndDontSaver*>(engine::Object::FindById(id)))
                self->OnSceneGone(*previous);
        });
}

void HideAndDontSaver::OnSceneGone(const engine::Scene& scene)
{
    if (GetSceneObject()->GetScene() == &scene)
        engine::Object::DestroyImmediate(this);
}

void HideAndDontSaver::OnDestroy()
{
    ObjectExtensions::ClearChildren(GetTransform(), true);
    Unsubscribe();
}

void HideAndDontSaver::Unsubscribe()
{
    if (m_unloadedId)
        engine::SceneManager::RemoveSceneUnloaded(m_unloadedId);
    if (m_activeChangedId)
        engine::SceneManager::RemoveActiveSceneChanged(m_activeChangedId);
    m_unloadedId = m_activeChangedId = 0;
}

} // namespace TamselExtra
