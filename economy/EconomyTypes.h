#pragma once

namespace Velmar
{
/// Registers the economy's types with the engine's type registry: the name table, the node classes
/// (so node properties know their kinds) and the parameter sets.
void RegisterEconomyTypes();
} // namespace Velmar
