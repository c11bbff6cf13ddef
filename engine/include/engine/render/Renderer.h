#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <vector>

namespace engine
{

class Camera;
class Material;
class Mesh;

/// Base of the components that draw a mesh: its materials (one per sub-mesh), a property block that
/// overrides material values for this renderer only, and its world bounds. Enabled renderers on
/// active objects are drawn by every camera whose culling mask holds the object's layer.
class Renderer : public Component
{
  public:
    ~Renderer() override;

    /// The first shared material (null when none).
    Material* SharedMaterial() const;
    /// Sets the first shared material (the own instance, if any, is no longer used).
    void SetSharedMaterial(Material* material);
    /// The shared materials, one per sub-mesh (destroyed ones read as null).
    std::vector<Material*> SharedMaterials() const;
    /// Replaces the shared materials.
    void SetSharedMaterials(const std::vector<Material*>& materials);
    /// This renderer's own copy of the first material, made from the shared one on first call and
    /// used from then on; destroyed with the renderer. Null when there is no material.
    Material* GetMaterial();
    /// Own copies of every material (made on first call, as GetMaterial).
    std::vector<Material*> GetMaterials();

    /// Copies the renderer's current block into `out` (empty when it has none).
    void GetPropertyBlock(MaterialPropertyBlock& out) const;
    /// Replaces the renderer's block with a copy of `block`.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    /// Removes the renderer's block.
    void ClearPropertyBlock();
    /// True when the renderer has a non-empty block.
    bool HasPropertyBlock() const { return !m_block.IsEmpty(); }
    /// The renderer's block as used by draws.
    const MaterialPropertyBlock& PropertyBlock() const { return m_block; }

    /// Bounds of the drawn mesh in world space (zero bounds at the position when there is none).
    Bounds WorldBounds() const;

    /// The mesh this renderer draws this frame and its object-to-world matrix; null when nothing.
    /// Valid until the next call.
    virtual const Mesh* DrawMesh(Matrix4x4& localToWorld);

    /// Every enabled renderer on an active object, in enable order (same-frame use only).
    static const std::vector<Renderer*>& Enabled();
    /// The camera whose view is being drawn while DrawMesh runs (camera-facing geometry); null outside.
    static const Camera* DrawingCamera();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    std::vector<Ref<Material>> m_shared;
    std::vector<Ref<Material>> m_instances; // own copies, parallel to m_shared
    MaterialPropertyBlock m_block;
};

} // namespace engine
