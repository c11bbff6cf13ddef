#pragma once

namespace engine::render_detail
{

/// Registers the authored render assets (Mesh, Material, Texture2D, Sprite) as types and Resources
/// kinds, and the content fields of the mesh, skinned mesh and sprite renderers.
void RegisterRenderAssetKinds();

} // namespace engine::render_detail
