/*
 * Registers the drawing module's types with the engine in one call. Each entry pairs a class with
 * its direct registered base and a name, and a base from this module is listed before the classes
 * built on it. Keep that order and the base arguments in step with the class declarations.
 */
#include "crafting/drawing/DrawingTypes.h"

#include "crafting/drawing/BrushData.h"
#include "crafting/drawing/DrawableTestArea.h"
#include "crafting/drawing/DrawingLevel.h"
#include "crafting/drawing/InteractableObject.h"
#include "crafting/drawing/Stain.h"
#include "crafting/drawing/StainTextures.h"
#include "crafting/drawing/TextureDrawer.h"
#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"
#include "engine/object/Component.h"

namespace Brenwick
{

void RegisterDrawingTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<Data::BrushData, engine::Asset>("BrushData");
    TypeRegistry::Register<Helpers::TextureDrawer, engine::Component>("TextureDrawer");
    // The abstract tool is registered too, because DefaultBrush names it as its base.
    TypeRegistry::Register<Models::InteractableObjects::InteractableObject, engine::Component>(
        "InteractableObject");
    TypeRegistry::Register<Models::InteractableObjects::DefaultBrush,
                           Models::InteractableObjects::InteractableObject>("DefaultBrush");
    // The chain runs from Stain through CountedStain to the two concrete kinds, which differ in
    // the texture they count and in their progress rule.
    TypeRegistry::Register<Models::Stain, engine::Component>("Stain");
    TypeRegistry::Register<Models::CountedStain, Models::Stain>("CountedStain");
    TypeRegistry::Register<Models::MaskableStain, Models::CountedStain>("MaskableStain");
    TypeRegistry::Register<Models::PaintingStain, Models::CountedStain>("PaintingStain");
    TypeRegistry::Register<Models::Levels::DrawingLevel, engine::Component>("DrawingLevel");
    StainTextures::RegisterGenerators();
    // This area lives outside the Brenwick namespace and builds on AbstractTestArea, a base that
    // does not come from this module.
    TypeRegistry::Register<DrawableTestArea, AbstractTestArea>("DrawableTestArea");
}

} // namespace Brenwick
