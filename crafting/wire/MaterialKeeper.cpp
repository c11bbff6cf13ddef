/*
 * Deals the listed materials out to the wires below its object, starting over when the list runs
 * out.
 */
#include "crafting/wire/MaterialKeeper.h"

#include "crafting/wire/WireController.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Material.h"

void MaterialKeeper::RegisterFields(engine::TypeBuilder<MaterialKeeper>& t)
{
    t.Field("m_materials", &MaterialKeeper::m_materials);
    t.Method("UpdateMaterials", &MaterialKeeper::UpdateMaterials);
}

void MaterialKeeper::UpdateMaterials()
{
    // An empty list would make the modulo below divide by zero.
    if (m_materials.empty())
        return;
    size_t i = 0;
    // With 3 materials, five wires get 0, 1, 2, 0, 1.
    for (WireController* wire : GetSceneObject()->GetComponentsInChildren<WireController>(false))
        wire->SetSharedMaterial(m_materials[i++ % m_materials.size()].Get());
}
