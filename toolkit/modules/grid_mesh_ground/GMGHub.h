#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine
{
class Mesh;
template <typename T> class TypeBuilder;
} // namespace engine

namespace TamselExtra::GridMeshGround
{

class GMGBuilder;

/// Holds the components that show and collide with the ground, and receives each built mesh.
class GMGHub : public engine::Component
{
  public:
    engine::Ref<engine::MeshFilter> mf;
    engine::Ref<engine::MeshRenderer> mr;
    engine::Ref<engine::MeshCollider> mc;
    engine::Ref<GMGBuilder> builder;

    /// Finds the four on this object or below.
    void GetComps();
    /// GetComps; without any mesh component, makes "root/ground" with all three; adds a builder when
    /// there is none.
    void Setup();
    /// Shows and collides with m; a built mesh shown before is destroyed, a hand-set one left alone.
    void SetMesh(engine::Mesh* m);

    static void RegisterFields(engine::TypeBuilder<GMGHub>& t);

  protected:
    void OnCreate() override;
};

} // namespace TamselExtra::GridMeshGround
