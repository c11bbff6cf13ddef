#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine
{
class Material;
}

/// Spreads a few materials over the wires below its object, in turn.
class MaterialKeeper : public engine::Component
{
  public:
    std::vector<engine::Ref<engine::Material>> m_materials;

    /// The i-th active wire below this object (depth first) gets material i mod count.
    void UpdateMaterials();

    static void RegisterFields(engine::TypeBuilder<MaterialKeeper>& t);
};
