#pragma once

namespace TamselExtra
{

/// Registers the toolkit's component and asset types with the type registry (once, at start-up,
/// after the engine's types).
void RegisterToolkitTypes();

} // namespace TamselExtra
