/*
 * Turns a stored node name into the live parameter node of the current world.
 */
#include "economy/world/ParameterSelector.h"

#include "economy/declaring/Parameters.h"
#include "economy/world/World.h"
#include "engine/content/TypeBuilder.h"

namespace Velmar
{

ParameterPtr ParameterSelector::Parameter() const
{
    const World* world = World::Current();
    if (!world || !world->GetParameters())
        return nullptr;
    // Looked up on each call because World::Wakeup replaces the whole set.
    return (*world->GetParameters())[name];
}

void ParameterSelector::RegisterFields(engine::TypeBuilder<ParameterSelector>& t)
{
    t.Field("name", &ParameterSelector::name);
}

} // namespace Velmar
