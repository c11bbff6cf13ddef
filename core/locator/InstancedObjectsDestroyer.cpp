/*
 * Collects object references in a list made on the first registration, and destroys them in
 * registration order when the component itself is destroyed.
 */
#include "core/locator/InstancedObjectsDestroyer.h"

void InstancedObjectsDestroyer::AddObject(engine::Object* obj)
{
    if (!instancedObjects)
        instancedObjects = std::make_unique<std::vector<engine::Ref<engine::Object>>>();
    instancedObjects->emplace_back(obj);
}

void InstancedObjectsDestroyer::OnDestroy()
{
    if (!instancedObjects)
        return;
    for (const auto& obj : *instancedObjects)
        engine::Object::DestroyImmediate(obj.Get());
}
