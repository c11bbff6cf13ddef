#pragma once

namespace engine
{
/// Registers the rendering components (cameras, lights) with the type registry for content.
void RegisterRenderTypes();
} // namespace engine
