#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine
{
class Transform;
}

/// Drives a bone chain from the positions of its object's children every frame: the chain runs in
/// reverse, each bone aimed at the next. Needs at least three children and as many bones; with fewer
/// it leaves the bones alone.
class TangleViewMeshRenderer : public engine::Component
{
  public:
    std::vector<engine::Ref<engine::Transform>> m_Bones;

    /// The bones in reverse order (built on creation).
    const std::vector<engine::Ref<engine::Transform>>& ReversedBones() const { return m_ReversBones; }

    void OnCreate() override;
    void OnUpdate() override;

    static void RegisterFields(engine::TypeBuilder<TangleViewMeshRenderer>& t);

  private:
    std::vector<engine::Ref<engine::Transform>> m_ReversBones;
};
