#pragma once

namespace engine
{

/// Registers the physics components and their enums with the type registry (once, at start-up).
void RegisterPhysicsTypes();

} // namespace engine
