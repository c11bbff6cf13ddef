#include "crafting/CraftingTypes.h"

#include "crafting/level/LevelsConfig.h"
#include "crafting/model/BallMesh.h"
#include "crafting/model/GameStep.h"
#include "crafting/model/ModelController.h"
#include "crafting/model/ModelView.h"
#include "crafting/splines/BezierSplines.h"
#include "crafting/splines/BezierSplinesExtension.h"
#include "crafting/trophy/TrophiesShelfController.h"
#include "crafting/wire/MaterialKeeper.h"
#include "crafting/wire/TangleViewMeshRenderer.h"
#include "crafting/wire/WindingMaker.h"
#include "crafting/wire/WireController.h"
#include "crafting/wire/WireRingMesh.h"
#include "engine/content/TypeRegistry.h"

namespace crafting
{

void RegisterCraftingTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::RegisterEnum<GameStep>("GameStep", {{"IncreaseSize", GameStep::IncreaseSize},
                                                      {"Hammer", GameStep::Hammer},
                                                      {"Polish", GameStep::Polish},
                                                      {"Paint", GameStep::Paint},
                                                      {"Pod", GameStep::Pod},
                                                      {"Review", GameStep::Review},
                                                      {"Test", GameStep::Test}});
    TypeRegistry::RegisterEnum<BezierControlPointMode>("BezierControlPointMode",
                                                       {{"Free", BezierControlPointMode::Free},
                                                        {"Aligned", BezierControlPointMode::Aligned},
                                                        {"Mirrored", BezierControlPointMode::Mirrored},
                                                        {"Smoothed", BezierControlPointMode::Smoothed}});
    TypeRegistry::Register<BezierSplines, engine::Component>("BezierSplines");
    TypeRegistry::Register<BezierSplinesExtension, engine::Component>("BezierSplinesExtension");
    TypeRegistry::Register<WireController::BoneItem>("WireController.BoneItem");
    TypeRegistry::Register<WireController, engine::Component>("WireController");
    TypeRegistry::Register<WindingMaker, engine::Component>("WindingMaker");
    TypeRegistry::Register<MaterialKeeper, engine::Component>("MaterialKeeper");
    TypeRegistry::Register<TangleViewMeshRenderer, engine::Component>("TangleViewMeshRenderer");
    WireRingMesh::RegisterGenerator();
    BallMesh::RegisterGenerators();
    TypeRegistry::Register<ModelView, engine::Component>("ModelView");
    TypeRegistry::Register<ModelController, engine::Component>("ModelController");
    TypeRegistry::Register<Level>("Level");
    TypeRegistry::Register<TrophyData>("TrophyData");
}

} // namespace crafting
