#include "toolkit/helpers/DummyBehaviour.h"

#include "engine/content/TypeBuilder.h"
#include "toolkit/helpers/ObjectUtils.h"

namespace TamselExtra
{

void DummyBehaviour::RegisterFields(engine::TypeBuilder<DummyBehaviour>& t)
{
    t.Field("label", &DummyBehaviour::label);
}

DummyBehaviour* DummyBehaviour::Add(engine::SceneObject* go, std::string_view label)
{
    if (!engine::IsAlive(go))
        return nullptr;
    auto* d = go->AddComponent<DummyBehaviour>();
    d->label = std::string(label);
    return d;
}

DummyBehaviour* DummyBehaviour::Get(engine::SceneObject* go, std::string_view newLabel)
{
    if (!engine::IsAlive(go))
        return nullptr;
    if (auto* existing = go->GetComponent<DummyBehaviour>())
        return existing;
    return Add(go, newLabel);
}

DummyBehaviour* DummyBehaviour::Create(std::string_view name, std::string_view label)
{
    return Add(engine::SceneObject::Create(name), label);
}

DummyBehaviour* DummyBehaviour::Search(std::string_view label)
{
    for (DummyBehaviour* d : ObjectUtils::GetSceneObjectsOfType<DummyBehaviour>())
        if (engine::IsAlive(d) && d->IsLabel(label))
            return d;
    return nullptr;
}

std::vector<DummyBehaviour*> DummyBehaviour::SearchAll(std::string_view label)
{
    std::vector<DummyBehaviour*> out;
    for (DummyBehaviour* d : ObjectUtils::GetSceneObjectsOfType<DummyBehaviour>())
        if (engine::IsAlive(d) && d->IsLabel(label))
            out.push_back(d);
    return out;
}

} // namespace TamselExtra
