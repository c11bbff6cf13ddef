/*
 * Relays the current world's currency changes to data-binding subscribers. OnEnable subscribes to
 * the world and stores the token OnDisable needs to unsubscribe.
 */
#include "economy/world/WorldDataProvider.h"

#include "core/binding/DataProviderExtension.h"
#include "economy/world/World.h"
#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"

namespace Velmar
{

void WorldDataProvider::RegisterFields(engine::TypeBuilder<WorldDataProvider>&) {}

const engine::TypeInfo* WorldDataProvider::GetDataType() const
{
    return engine::TypeRegistry::TypeOf<World>();
}

engine::Value WorldDataProvider::GetData() const
{
    const World* world = World::Current();
    return world ? engine::Value::Reference(world->InstanceId()) : engine::Value();
}

std::vector<std::string> WorldDataProvider::BindingFilters() const
{
    // The order matters: a name's position is its filter bit, so "level" at index 2 is bit 2.
    return {"gold", "diamond", "level", "xp", "others"};
}

void WorldDataProvider::OnEnable()
{
    // Drops any earlier subscription first, since overwriting its token would leave that handler
    // attached.
    OnDisable();
    World* world = World::Current();
    if (!world)
        return;
    m_world = world;
    m_token = world->OnChanged.Subscribe(
        [this](World& changed, const std::string& flag)
        {
            m_changed.Invoke(this, DataProviderExtension::GetFilters(*this, {flag}),
                             engine::Value::Reference(changed.InstanceId()));
        });
}

void WorldDataProvider::OnDisable()
{
    // Uses the remembered world, because World::Current() may have changed since enabling.
    if (World* world = m_world.Get())
        world->OnChanged.Unsubscribe(m_token);
    m_world = nullptr;
    m_token = 0;
}

} // namespace Velmar
