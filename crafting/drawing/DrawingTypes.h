#pragma once

namespace Brenwick
{

/// The stain-drawing module's registration list: its data, surfaces, tools, stains, level logic, the
/// stain texture generator and the game's stain area built on them.
void RegisterDrawingTypes();

} // namespace Brenwick
