/*
 * Declares the nodes of the global set and keeps its link to the world.
 */
#include "economy/declaring/Parameters.h"

#include "economy/declaring/Names.h"
#include "economy/world/World.h"
#include "engine/content/TypeBuilder.h"

namespace Velmar
{

BaseParameters::DeclarationList Parameters::Declarations()
{
    // Starts from the base list so that inherited declarations come first. These three need no
    // inputs, so their order matters only for Keys.
    DeclarationList d = BaseParameters::Declarations();
    d.push_back(std::make_shared<ParameterAttribute>(Names::VideoGoldMultiplier, 1.0f));
    d.push_back(std::make_shared<ParameterAttribute>(Names::VideoSpeedMultiplier, 1.0f));
    d.push_back(std::make_shared<ParameterAttribute>(Names::CostReducer, 0.0f));
    return d;
}

void Parameters::SetWorld(World* world)
{
    m_world = world;
}

// Registers no properties of its own, so this class adds nothing for AutoBind to fill.
void Parameters::RegisterFields(engine::TypeBuilder<Parameters>&) {}

} // namespace Velmar
