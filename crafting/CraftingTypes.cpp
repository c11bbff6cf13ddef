/*
 * Enters the crafting code's enums, data types, components and assets into the engine's type
 * registry under text names. One call to RegisterCraftingTypes runs the list from top to bottom:
 * enums first, then the types group by group, with mesh generators and two further lists called in
 * between. An entry pairs a C++ type with its name and, if given, its base. The names are strings
 * apart from the C++ identifiers, so renaming a class does not rename its entry. A new type needs
 * its header among the includes and a line in the list.
 */
#include "crafting/CraftingTypes.h"

#include "crafting/camera/GameViewCamera.h"
#include "crafting/camera/GlowView.h"
#include "crafting/camera/SmoothDampTransform.h"
#include "crafting/crush/CrushTypes.h"
#include "crafting/drawing/DrawingTypes.h"
#include "crafting/flow/GameManager.h"
#include "crafting/input/ArrowAim.h"
#include "crafting/input/BaseAim.h"
#include "crafting/input/BaseInputLogic.h"
#include "crafting/input/InputController.h"
#include "crafting/input/TrajectoryAim.h"
#include "crafting/level/BonusData.h"
#include "crafting/level/LevelsConfig.h"
#include "crafting/model/BallMesh.h"
#include "crafting/model/GameStep.h"
#include "crafting/model/ModelController.h"
#include "crafting/model/ModelView.h"
#include "crafting/rubber/AudioService.h"
#include "crafting/rubber/CutService.h"
#include "crafting/rubber/Knife.h"
#include "crafting/rubber/PushedWire.h"
#include "crafting/rubber/RotationComponent.h"
#include "crafting/rubber/RubberLevel.h"
#include "crafting/rubber/WireStripMesh.h"
#include "crafting/splines/BezierSplines.h"
#include "crafting/splines/BezierSplinesExtension.h"
#include "crafting/targets/AnimatingTarget.h"
#include "crafting/targets/ChestTarget.h"
#include "crafting/targets/DestuctableTarget.h"
#include "crafting/targets/FreezeLevelTarget.h"
#include "crafting/targets/ListPinView.h"
#include "crafting/targets/PinLevelTarget.h"
#include "crafting/targets/ReparentTarget.h"
#include "crafting/targets/SPAWNER.h"
#include "crafting/targets/SeedTarget.h"
#include "crafting/targets/TestForce.h"
#include "crafting/targets/VaseView.h"
#include "crafting/targets/ZoomBieView.h"
#include "crafting/testarea/AbstractTestArea.h"
#include "crafting/testarea/BallView.h"
#include "crafting/testarea/BowlingArea.h"
#include "crafting/testarea/DefaultArea.h"
#include "crafting/testarea/HitToFaceArea.h"
#include "crafting/testarea/LevelTarget.h"
#include "crafting/testarea/TestAreaData.h"
#include "crafting/testarea/TestAreaManager.h"
#include "crafting/testarea/TestAreasConfig.h"
#include "crafting/testarea/ThrowTestArea.h"
#include "crafting/testarea/VaseArea.h"
#include "crafting/tools/SprayView.h"
#include "crafting/tools/ToolView.h"
#include "crafting/trophy/TrophiesShelfController.h"
#include "crafting/trophy/Trophy.h"
#include "crafting/trophy/TrophyData.h"
#include "crafting/trophy/TrophyPreview.h"
#include "crafting/trophy/TrophyView.h"
#include "crafting/views/ColorSkinView.h"
#include "crafting/views/ControlPointView.h"
#include "crafting/views/ModelPreview.h"
#include "crafting/views/ModelSkinView.h"
#include "crafting/views/OutlineView.h"
#include "crafting/views/PaperPeelView.h"
#include "crafting/views/PaperView.h"
#include "crafting/views/PatternSkinView.h"
#include "crafting/views/PellThePaintView.h"
#include "crafting/views/PreviewArea.h"
#include "crafting/wire/MaterialKeeper.h"
#include "crafting/wire/TangleViewMeshRenderer.h"
#include "crafting/wire/WindingMaker.h"
#include "crafting/wire/WireController.h"
#include "crafting/wire/WireRingMesh.h"
#include "engine/content/TypeRegistry.h"

namespace crafting
{

// The second template argument is the direct base: engine::Component, engine::Asset or another
// crafting class, and it is left out for plain data types. ChestTarget, for example, names
// AnimatingTarget, which names LevelTarget, which names engine::Component. When a class changes
// its base, its entry here has to change with it.
void RegisterCraftingTypes()
{
    using engine::TypeRegistry;
    // Each pair ties a text to an enumerator, so the number comes from GameStep itself and the
    // order of the pairs carries no meaning. An enumerator added to GameStep has no text until a
    // pair is added here.
    TypeRegistry::RegisterEnum<GameStep>("GameStep", {{"IncreaseSize", GameStep::IncreaseSize},
                                                      {"Hammer", GameStep::Hammer},
                                                      {"Polish", GameStep::Polish},
                                                      {"Paint", GameStep::Paint},
                                                      {"Pod", GameStep::Pod},
                                                      {"Review", GameStep::Review},
                                                      {"Test", GameStep::Test}});
    // As with GameStep, the texts stand apart from the enumerators, so renaming one in C++ leaves
    // its text as it was.
    TypeRegistry::RegisterEnum<BezierControlPointMode>("BezierControlPointMode",
                                                       {{"Free", BezierControlPointMode::Free},
                                                        {"Aligned", BezierControlPointMode::Aligned},
                                                        {"Mirrored", BezierControlPointMode::Mirrored},
                                                        {"Smoothed", BezierControlPointMode::Smoothed}});
    TypeRegistry::Register<BezierSplines, engine::Component>("BezierSplines");
    TypeRegistry::Register<BezierSplinesExtension, engine::Component>("BezierSplinesExtension");
    // A nested type is named with a dot where C++ writes a double colon, and has no base argument.
    // It is entered just before the component that encloses it, as AudioService.AudioData and
    // GameViewCamera.Data are below.
    TypeRegistry::Register<WireController::BoneItem>("WireController.BoneItem");
    TypeRegistry::Register<WireController, engine::Component>("WireController");
    TypeRegistry::Register<WindingMaker, engine::Component>("WindingMaker");
    TypeRegistry::Register<MaterialKeeper, engine::Component>("MaterialKeeper");
    TypeRegistry::Register<TangleViewMeshRenderer, engine::Component>("TangleViewMeshRenderer");
    // The ring mesh has no Register line; its class is called to do its own registration, so what
    // it enters is decided there. WireStripMesh and BallMesh follow the same pattern further down.
    WireRingMesh::RegisterGenerator();
    TypeRegistry::Register<AudioService::AudioData>("AudioService.AudioData");
    TypeRegistry::Register<AudioService, engine::Component>("AudioService");
    TypeRegistry::Register<CutService, engine::Component>("CutService");
    TypeRegistry::Register<Knife, engine::Component>("Knife");
    TypeRegistry::Register<PushedWire, engine::Component>("PushedWire");
    TypeRegistry::Register<RotationComponent, engine::Component>("RotationComponent");
    WireStripMesh::RegisterGenerator();
    BallMesh::RegisterGenerators();
    TypeRegistry::Register<ModelView, engine::Component>("ModelView");
    TypeRegistry::Register<ModelController, engine::Component>("ModelController");
    // The pose type behind the camera's dataPaper and dataBall. Field names are not listed here:
    // for this type and for the camera they stand in their RegisterFields functions.
    TypeRegistry::Register<GameViewCamera::Data>("GameViewCamera.Data");
    TypeRegistry::Register<GameViewCamera, engine::Component>("GameViewCamera");
    TypeRegistry::Register<GlowView, engine::Component>("GlowView");
    TypeRegistry::Register<SmoothDampTransform, engine::Component>("SmoothDampTransform");
    TypeRegistry::Register<ToolView, engine::Component>("ToolView");
    // SprayView is entered under ToolView, registered one line up, and reaches engine::Component
    // through it.
    TypeRegistry::Register<SprayView, ToolView>("SprayView");
    TypeRegistry::Register<PaperView, engine::Component>("PaperView");
    TypeRegistry::Register<PaperPeelView, engine::Component>("PaperPeelView");
    TypeRegistry::Register<ControlPointView, engine::Component>("ControlPointView");
    TypeRegistry::Register<OutlineView, engine::Component>("OutlineView");
    TypeRegistry::Register<ModelPreview, engine::Component>("ModelPreview");
    TypeRegistry::Register<PreviewArea, engine::Component>("PreviewArea");
    TypeRegistry::Register<ModelSkinView, engine::Component>("ModelSkinView");
    TypeRegistry::Register<PatternSkinView, engine::Component>("PatternSkinView");
    TypeRegistry::Register<ColorSkinView, engine::Component>("ColorSkinView");
    TypeRegistry::Register<PellThePaintView, engine::Component>("PellThePaintView");
    // The throw areas' kinds and their targets (their bases are registered with the framework below).
    TypeRegistry::Register<PinLevelTarget, LevelTarget>("PinLevelTarget");
    // The texts repeat the C++ spelling exactly, here and for ZoomBieView and SPAWNER; changing
    // only the text would enter the type under another name.
    TypeRegistry::Register<DestuctableTarget, LevelTarget>("DestuctableTarget");
    TypeRegistry::Register<FreezeLevelTarget, LevelTarget>("FreezeLevelTarget");
    TypeRegistry::Register<ReparentTarget, LevelTarget>("ReparentTarget");
    TypeRegistry::Register<ZoomBieView, LevelTarget>("ZoomBieView");
    TypeRegistry::Register<AnimatingTarget, LevelTarget>("AnimatingTarget");
    // ChestTarget and SeedTarget sit two levels below LevelTarget, by way of AnimatingTarget,
    // whereas VaseView and ListPinView below are entered as plain components and not as targets.
    TypeRegistry::Register<ChestTarget, AnimatingTarget>("ChestTarget");
    TypeRegistry::Register<SeedTarget, AnimatingTarget>("SeedTarget");
    TypeRegistry::Register<VaseView, engine::Component>("VaseView");
    TypeRegistry::Register<ListPinView, engine::Component>("ListPinView");
    TypeRegistry::Register<SPAWNER, engine::Component>("SPAWNER");
    TypeRegistry::Register<TestForce, engine::Component>("TestForce");
    // These three come before ThrowTestArea, their base, which follows further down, so this list
    // does not keep bases ahead of derived types throughout.
    TypeRegistry::Register<BowlingArea, ThrowTestArea>("BowlingArea");
    TypeRegistry::Register<HitToFaceArea, ThrowTestArea>("HitToFaceArea");
    TypeRegistry::Register<VaseArea, ThrowTestArea>("VaseArea");
    // Level, like TrophyData and TestAreaData below, is entered without a base, while LevelsConfig
    // and TestAreasConfig are entered as assets.
    TypeRegistry::Register<Level>("Level");
    TypeRegistry::Register<BonusData, engine::Asset>("BonusData");
    TypeRegistry::Register<LevelsConfig, engine::Asset>("LevelsConfig");
    TypeRegistry::Register<GameManager, engine::Component>("GameManager");
    TypeRegistry::Register<BallView, engine::Component>("BallView");
    TypeRegistry::Register<TrophyData>("TrophyData");
    TypeRegistry::Register<TestAreaData>("TestAreaData");
    TypeRegistry::Register<TestAreasConfig, engine::Asset>("TestAreasConfig");
    TypeRegistry::Register<TestAreaManager, engine::Component>("TestAreaManager");
    TypeRegistry::Register<AbstractTestArea, engine::Component>("AbstractTestArea");
    // Middle of the chain from DefaultArea to AbstractTestArea; it is also the base of the three
    // areas entered above.
    TypeRegistry::Register<ThrowTestArea, AbstractTestArea>("ThrowTestArea");
    TypeRegistry::Register<DefaultArea, ThrowTestArea>("DefaultArea");
    TypeRegistry::Register<LevelTarget, engine::Component>("LevelTarget");
    TypeRegistry::Register<InputController, engine::Component>("InputController");
    // Input logic is entered as assets and aiming as components: the throw, roll and delta kinds
    // go under BaseInputLogic, an engine::Asset, while ArrowAim and TrajectoryAim go under
    // BaseAim, an engine::Component.
    TypeRegistry::Register<BaseInputLogic, engine::Asset>("BaseInputLogic");
    TypeRegistry::Register<ThrowInputLogic, BaseInputLogic>("ThrowInputLogic");
    TypeRegistry::Register<RollInputLogic, BaseInputLogic>("RollInputLogic");
    TypeRegistry::Register<DeltaInputLogic, BaseInputLogic>("DeltaInputLogic");
    TypeRegistry::Register<BaseAim, engine::Component>("BaseAim");
    TypeRegistry::Register<ArrowAim, BaseAim>("ArrowAim");
    TypeRegistry::Register<TrajectoryAim, BaseAim>("TrajectoryAim");
    // The stain-drawing module and the crush area keep lists of their own.
    Brenwick::RegisterDrawingTypes();
    RegisterCrushTypes();

    // The wire area after the area base it derives from.
    TypeRegistry::Register<RubberLevel, AbstractTestArea>("RubberLevel");

    // These three are components, unlike TrophyData, which was entered earlier without a base.
    TypeRegistry::Register<TrophyView, engine::Component>("TrophyView");
    TypeRegistry::Register<Trophy, engine::Component>("Trophy");
    TypeRegistry::Register<TrophyPreview, engine::Component>("TrophyPreview");
}

} // namespace crafting
