#pragma once

namespace engine
{

/// Registers the built-in shaders once: "Unlit/Color", "Unlit/Texture", "Lit/VertexColor",
/// "Sprites/Default", "UI/Default", "Hidden/BlitCopy" and the view-normals replacement shader. Later calls do
/// nothing.
void RegisterStandardShaders();

} // namespace engine
