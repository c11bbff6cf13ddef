/*
 * Registers the toolkit's components, assets, value types and enumerations with the engine's type
 * registry, each under a text name. One public function does this in a single pass, grouped by
 * feature. A registration ties a C++ type to its name, to a base type where it has one, and in
 * many cases to a function that describes its fields. Base types come before the types derived
 * from them, and enumerations before the components and records of their group, an order to keep
 * when adding entries. The names are what content refers to, so changing a string affects existing
 * content even when the C++ name stays the same.
 */
#include "toolkit/ToolkitTypes.h"

#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"
#include "engine/object/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "toolkit/components/AbstractAnimationStateTeller.h"
#include "toolkit/components/AlphaFaderBase.h"
#include "toolkit/components/AnimationClipEventTeller.h"
#include "toolkit/components/AnimatorWrapper.h"
#include "toolkit/components/CameraMaintainer.h"
#include "toolkit/components/CameraPostProcess.h"
#include "toolkit/components/DisplayTimer.h"
#include "toolkit/components/EventCatcherAnimation.h"
#include "toolkit/components/EventCatcherCollision.h"
#include "toolkit/components/EventCatcherCollision2D.h"
#include "toolkit/components/EventCatcherPointer.h"
#include "toolkit/components/EventCatcherTrigger.h"
#include "toolkit/components/EventCatcherTrigger2D.h"
#include "toolkit/components/FPS.h"
#include "toolkit/components/GameSettingButton.h"
#include "toolkit/components/Glider.h"
#include "toolkit/components/GridLayoutHelper.h"
#include "toolkit/components/Mover.h"
#include "toolkit/components/MultipleParticlesListener.h"
#include "toolkit/components/ParticlesWrapper.h"
#include "toolkit/components/PopupBase.h"
#include "toolkit/components/PopupManager.h"
#include "toolkit/components/Pulser.h"
#include "toolkit/components/QuickTimer.h"
#include "toolkit/components/Roller.h"
#include "toolkit/components/ScaleButton.h"
#include "toolkit/components/Spinner.h"
#include "toolkit/components/TextSetter.h"
#include "toolkit/components/Tilter.h"
#include "toolkit/components/ToggleSprite.h"
#include "toolkit/components/ToonWaterScripts.h"
#include "toolkit/components/TransitionOverlay.h"
#include "toolkit/components/UIDashedOutline.h"
#include "toolkit/components/UIForcer.h"
#include "toolkit/components/WatchAdsGroup.h"
#include "toolkit/components/Zoomer.h"
#include "toolkit/helpers/BackdoorButton.h"
#include "toolkit/helpers/DebugOnly.h"
#include "toolkit/helpers/DestroyWhenEmpty.h"
#include "toolkit/helpers/DontDestroyOnLoad.h"
#include "toolkit/helpers/DummyBehaviour.h"
#include "toolkit/helpers/HideAndDontSaver.h"
#include "toolkit/helpers/InactiveIngame.h"
#include "toolkit/helpers/PointOfInfo.h"
#include "toolkit/helpers/ReEnabler.h"
#include "toolkit/helpers/ScriptingDefineResource.h"
#include "toolkit/helpers/ShouldNotHaveInPlay.h"
#include "toolkit/helpers/TransformFollower.h"
#include "toolkit/modules/doll/Doll.h"
#include "toolkit/modules/grid_mesh_ground/GMGBuilder.h"
#include "toolkit/modules/grid_mesh_ground/GMGHub.h"
#include "toolkit/modules/line_of_sight/LOSEditorDebug.h"
#include "toolkit/modules/quest/QuestResources.h"

namespace TamselExtra
{
namespace
{
// Plays the part that a RegisterFields member plays for the toolkit's own classes. Vector3Int
// belongs to the engine, so its description is a free function here, passed by address when the
// type is registered further down. Each field joins a text name to a member pointer, and the three
// names have to stay in step with the members they point to.
void RegisterVector3Int(engine::TypeBuilder<engine::Vector3Int>& t)
{
    t.Field("x", &engine::Vector3Int::x);
    t.Field("y", &engine::Vector3Int::y);
    t.Field("z", &engine::Vector3Int::z);
}
} // namespace

// Has to run before content that uses these names is loaded. It may run more than once in a
// process: the quest tests call it before each test. New entries should therefore keep to plain
// registration and not add side effects that would pile up with each call.
void RegisterToolkitTypes()
{
    using engine::Component;
    using engine::TypeRegistry;
    // The template arguments are the type and its base, followed by the registered name and, for
    // types that describe fields here, the address of their field function. HideAndDontSaver on
    // the next line shows the short form, which passes only the name.
    TypeRegistry::Register<DummyBehaviour, Component>("DummyBehaviour", &DummyBehaviour::RegisterFields);
    TypeRegistry::Register<HideAndDontSaver, Component>("HideAndDontSaver");
    TypeRegistry::Register<ReEnabler, Component>("ReEnabler", &ReEnabler::RegisterFields);
    TypeRegistry::Register<InactiveIngame, Component>("InactiveIngame");
    TypeRegistry::Register<DestroyWhenEmpty, Component>("DestroyWhenEmpty");
    TypeRegistry::Register<TransformFollower, Component>("TransformFollower",
                                                         &TransformFollower::RegisterFields);
    TypeRegistry::Register<DontDestroyOnLoad, Component>("DontDestroyOnLoad");
    TypeRegistry::Register<ShouldNotHaveInPlay, Component>("ShouldNotHaveInPlay");
    TypeRegistry::Register<PointOfInfo, Component>("PointOfInfo", &PointOfInfo::RegisterFields);
    TypeRegistry::Register<DebugOnly, Component>("DebugOnly");
    // The core has a backdoor button of the same short name.
    TypeRegistry::Register<BackdoorButton, Component>("TamselExtra.BackdoorButton",
                                                      &BackdoorButton::RegisterFields);

    // Engine enumerations the quick animations expose to content (registering again is a no-op).
    using engine::Ease;
    // Each pair joins the text used in content to its enumerator. The list is Linear plus ten
    // curve families, each with an In, an Out and an InOut form, which makes 31 entries. A pair
    // with mismatched halves would still compile and silently select another curve, so compare
    // both halves when editing.
    TypeRegistry::RegisterEnum<Ease>("Ease",
                                     {{"Linear", Ease::Linear},          {"InSine", Ease::InSine},
                                      {"OutSine", Ease::OutSine},        {"InOutSine", Ease::InOutSine},
                                      {"InQuad", Ease::InQuad},          {"OutQuad", Ease::OutQuad},
                                      {"InOutQuad", Ease::InOutQuad},    {"InCubic", Ease::InCubic},
                                      {"OutCubic", Ease::OutCubic},      {"InOutCubic", Ease::InOutCubic},
                                      {"InQuart", Ease::InQuart},        {"OutQuart", Ease::OutQuart},
                                      {"InOutQuart", Ease::InOutQuart},  {"InQuint", Ease::InQuint},
                                      {"OutQuint", Ease::OutQuint},      {"InOutQuint", Ease::InOutQuint},
                                      {"InExpo", Ease::InExpo},          {"OutExpo", Ease::OutExpo},
                                      {"InOutExpo", Ease::InOutExpo},    {"InCirc", Ease::InCirc},
                                      {"OutCirc", Ease::OutCirc},        {"InOutCirc", Ease::InOutCirc},
                                      {"InBack", Ease::InBack},          {"OutBack", Ease::OutBack},
                                      {"InOutBack", Ease::InOutBack},    {"InElastic", Ease::InElastic},
                                      {"OutElastic", Ease::OutElastic},  {"InOutElastic", Ease::InOutElastic},
                                      {"InBounce", Ease::InBounce},      {"OutBounce", Ease::OutBounce},
                                      {"InOutBounce", Ease::InOutBounce}});
    // The engine's Space offers "World" and "Self". Mover's own SpeedSpace below offers "Local"
    // and "World", so the text for the object's own space differs between the two and cannot be
    // carried over from one to the other.
    TypeRegistry::RegisterEnum<engine::Space>(
        "Space", {{"World", engine::Space::World}, {"Self", engine::Space::Self}});
    // Enumerations nested in a class are registered with the class name and a dot in front. This
    // keeps general names such as TimeMode, Type or Setting apart when several classes have one.
    TypeRegistry::RegisterEnum<Mover::TimeMode>(
        "Mover.TimeMode",
        {{"SpeedBased", Mover::TimeMode::SpeedBased}, {"TimeBased", Mover::TimeMode::TimeBased}});
    TypeRegistry::RegisterEnum<Mover::SpeedSpace>(
        "Mover.SpeedSpace", {{"Local", Mover::SpeedSpace::Local}, {"World", Mover::SpeedSpace::World}});
    // Root of the quick animations. Pulser, Spinner, Tilter and Mover derive from it directly. The
    // base named in each call should match the C++ inheritance, because it is the only place in
    // this list where the relation is stated.
    TypeRegistry::Register<QuickAnimBase, Component>("QuickAnimBase", &QuickAnimBase::RegisterFields);
    TypeRegistry::Register<Pulser, QuickAnimBase>("Pulser", &Pulser::RegisterFields);
    TypeRegistry::Register<Spinner, QuickAnimBase>("Spinner", &Spinner::RegisterFields);
    TypeRegistry::Register<Tilter, QuickAnimBase>("Tilter", &Tilter::RegisterFields);
    TypeRegistry::Register<Mover, QuickAnimBase>("Mover", &Mover::RegisterFields);
    // Second level of the same tree, for the animations built on a tween. Roller, Glider, Zoomer
    // and the alpha faders name this type as their base and reach QuickAnimBase only through it,
    // so it has to be registered under that base first.
    TypeRegistry::Register<TweenAnimBase, QuickAnimBase>("TweenAnimBase", &TweenAnimBase::RegisterFields);
    TypeRegistry::Register<Roller, TweenAnimBase>("Roller", &Roller::RegisterFields);
    TypeRegistry::Register<Glider, TweenAnimBase>("Glider", &Glider::RegisterFields);
    TypeRegistry::Register<Zoomer, TweenAnimBase>("Zoomer", &Zoomer::RegisterFields);
    // Third level: the three faders below share this base. Fader, for example, leads through
    // AlphaFaderBase, TweenAnimBase and QuickAnimBase to Component.
    TypeRegistry::Register<AlphaFaderBase, TweenAnimBase>("AlphaFaderBase", &AlphaFaderBase::RegisterFields);
    TypeRegistry::Register<Fader, AlphaFaderBase>("Fader", &Fader::RegisterFields);
    TypeRegistry::Register<SpriteFader, AlphaFaderBase>("SpriteFader", &SpriteFader::RegisterFields);
    TypeRegistry::Register<CanvasGroupFader, AlphaFaderBase>("CanvasGroupFader",
                                                             &CanvasGroupFader::RegisterFields);

    // The empty angle brackets select the template's default argument, and that one instantiation
    // is registered under a name without brackets. Another instantiation would be a separate C++
    // type and would need an entry and a name of its own.
    TypeRegistry::Register<AbstractTextSetter<>, Component>("AbstractTextSetter",
                                                            &AbstractTextSetter<>::RegisterFields);
    TypeRegistry::Register<TextSetter, AbstractTextSetter<>>("TextSetter", &TextSetter::RegisterFields);
    // This variant and the next pass no field function. They name TextSetter as their base, and
    // that type is registered with one.
    TypeRegistry::Register<TextSetter_TMP, TextSetter>("TextSetter_TMP");
    TypeRegistry::Register<TextSetter_TextMesh, TextSetter>("TextSetter_TextMesh");
    TypeRegistry::Register<ToggleSprite, Component>("ToggleSprite", &ToggleSprite::RegisterFields);
    // The core has a start-up frame-rate component of the same short name.
    TypeRegistry::Register<FPS, Component>("TamselExtra.FPS", &FPS::RegisterFields);
    // Belongs to the button registered next. The text names the setting, so the enumerators'
    // numeric values do not appear in this table.
    TypeRegistry::RegisterEnum<GameSettings::Setting>(
        "GameSettings.Setting", {{"Sound", GameSettings::Setting::Sound},
                                 {"Vibration", GameSettings::Setting::Vibration},
                                 {"Notifications", GameSettings::Setting::Notifications}});
    TypeRegistry::Register<GameSettingButton, Component>("GameSettingButton",
                                                         &GameSettingButton::RegisterFields);
    // Kept next to QuickTimer, which owns the enumeration. "NextFrame" and "NextFrames" differ by
    // one letter but are separate values, as are "Seconds" and "SecondsRealtime", so a slip in
    // content picks another valid wait instead of an unknown one.
    TypeRegistry::RegisterEnum<QuickTimer::WaitType>(
        "QuickTimer.WaitType", {{"EndOfFrame", QuickTimer::WaitType::EndOfFrame},
                                {"FixedUpdate", QuickTimer::WaitType::FixedUpdate},
                                {"NextFrame", QuickTimer::WaitType::NextFrame},
                                {"NextFrames", QuickTimer::WaitType::NextFrames},
                                {"Seconds", QuickTimer::WaitType::Seconds},
                                {"SecondsRealtime", QuickTimer::WaitType::SecondsRealtime}});
    TypeRegistry::Register<QuickTimer, Component>("QuickTimer", &QuickTimer::RegisterFields);
    // A plain "Type" would say nothing in a registry shared by many classes, so the owner's name
    // is part of the string.
    TypeRegistry::RegisterEnum<DisplayTimer::Type>("DisplayTimer.Type",
                                                   {{"Manual", DisplayTimer::Type::Manual},
                                                    {"NextHour", DisplayTimer::Type::NextHour},
                                                    {"Tomorrow", DisplayTimer::Type::Tomorrow}});
    TypeRegistry::Register<DisplayTimer, Component>("DisplayTimer", &DisplayTimer::RegisterFields);
    TypeRegistry::Register<WatchAdsGroup, Component>("WatchAdsGroup", &WatchAdsGroup::RegisterFields);

    // Derives from Asset instead of Component: an object of its own, not something attached to a
    // scene object.
    TypeRegistry::Register<ScriptingDefineResource, engine::Asset>("ScriptingDefineResource",
                                                                   &ScriptingDefineResource::RegisterFields);

    // Animator and tween utilities.
    using engine::StateMachineBehaviour;
    // The animation state types come in two matching sets. The listeners are components that share
    // this base, and the tellers further down are state machine behaviours. Both sets cover the
    // same five moments: enter, exit, update, move and IK. A new moment needs an entry in each
    // set.
    TypeRegistry::Register<AbstractAnimationStateListener, Component>("AbstractAnimationStateListener");
    TypeRegistry::Register<AnimationStateEnterListener, AbstractAnimationStateListener>(
        "AnimationStateEnterListener");
    TypeRegistry::Register<AnimationStateExitListener, AbstractAnimationStateListener>(
        "AnimationStateExitListener");
    TypeRegistry::Register<AnimationStateUpdateListener, AbstractAnimationStateListener>(
        "AnimationStateUpdateListener");
    TypeRegistry::Register<AnimationStateMoveListener, AbstractAnimationStateListener>(
        "AnimationStateMoveListener");
    TypeRegistry::Register<AnimationStateIKListener, AbstractAnimationStateListener>(
        "AnimationStateIKListener");
    // The tellers derive directly from the engine's StateMachineBehaviour, without a common
    // toolkit base in this table. They therefore cannot be looked up through the listeners' base,
    // although their names run parallel.
    TypeRegistry::Register<AnimationStateEnterTeller, StateMachineBehaviour>("AnimationStateEnterTeller");
    TypeRegistry::Register<AnimationStateExitTeller, StateMachineBehaviour>("AnimationStateExitTeller");
    TypeRegistry::Register<AnimationStateUpdateTeller, StateMachineBehaviour>("AnimationStateUpdateTeller");
    TypeRegistry::Register<AnimationStateMoveTeller, StateMachineBehaviour>("AnimationStateMoveTeller");
    TypeRegistry::Register<AnimationStateIKTeller, StateMachineBehaviour>("AnimationStateIKTeller");
    // Despite its similar name, this is a component and not a state machine behaviour, and unlike
    // the five tellers above it brings its own field function.
    TypeRegistry::Register<AnimationClipEventTeller, Component>("AnimationClipEventTeller",
                                                                &AnimationClipEventTeller::RegisterFields);
    TypeRegistry::Register<AnimatorWrapper, Component>("AnimatorWrapper", &AnimatorWrapper::RegisterFields);

    // Active ragdoll.
    {
        using namespace Doll;
        // The braces around this group limit the using directive, so short names such as Pose or
        // PartName stay out of the rest of the function. The list holds "None", six parts along
        // the middle of the body, three for each leg and four for each arm. The left and right
        // entries mirror each other, so a part added on one side needs its counterpart on the
        // other.
        TypeRegistry::RegisterEnum<PartName>("PartName", {{"None", PartName::None},
                                                          {"Hip", PartName::Hip},
                                                          {"Spine", PartName::Spine},
                                                          {"Spine1", PartName::Spine1},
                                                          {"Spine2", PartName::Spine2},
                                                          {"Neck", PartName::Neck},
                                                          {"Head", PartName::Head},
                                                          {"LeftUpLeg", PartName::LeftUpLeg},
                                                          {"LeftLeg", PartName::LeftLeg},
                                                          {"LeftFoot", PartName::LeftFoot},
                                                          {"RightUpLeg", PartName::RightUpLeg},
                                                          {"RightLeg", PartName::RightLeg},
                                                          {"RightFoot", PartName::RightFoot},
                                                          {"LeftShoulder", PartName::LeftShoulder},
                                                          {"LeftArm", PartName::LeftArm},
                                                          {"LeftForeArm", PartName::LeftForeArm},
                                                          {"LeftHand", PartName::LeftHand},
                                                          {"RightShoulder", PartName::RightShoulder},
                                                          {"RightArm", PartName::RightArm},
                                                          {"RightForeArm", PartName::RightForeArm},
                                                          {"RightHand", PartName::RightHand}});
        // "None" and "Head" also occur in PartName. That causes no clash, because each text
        // belongs to the enumeration it is registered with; "Head" here means a group of parts and
        // there a single one.
        TypeRegistry::RegisterEnum<PartType>("PartType", {{"None", PartType::None},
                                                          {"Body", PartType::Body},
                                                          {"Head", PartType::Head},
                                                          {"Legs", PartType::Legs},
                                                          {"Arms", PartType::Arms}});
        TypeRegistry::RegisterEnum<PartSide>(
            "PartSide", {{"None", PartSide::None}, {"Left", PartSide::Left}, {"Right", PartSide::Right}});
        // Registered without a base, like the three pose types after it: these are plain data
        // types, not components or assets. They come before the assets and the Bodypart component
        // of the same group.
        TypeRegistry::Register<Bodypart::CustomJointDrive>("Bodypart.CustomJointDrive");
        TypeRegistry::Register<PosePart>("PosePart");
        TypeRegistry::Register<Pose>("Pose");
        TypeRegistry::Register<PoseTemplate>("PoseTemplate");
        // The two pose assets are objects of their own in content, whereas Pose and PoseTemplate
        // above are plain data.
        TypeRegistry::Register<ManualPose, engine::Asset>("ManualPose");
        TypeRegistry::Register<PoseHolder, engine::Asset>("PoseHolder");
        TypeRegistry::Register<Bodypart, Component>("Bodypart");
        // Written in full because the namespace and the class share one name. With the using
        // directive above in force, a bare Doll could mean either of them, and the compiler would
        // reject it as ambiguous.
        TypeRegistry::Register<TamselExtra::Doll::Doll, Component>("Doll");
    }

    // Quests.
    {
        using namespace Quest;
        using QT = QuestTracking;
        // These are the events that game code reports through QuestManager::Track and that a
        // blueprint's event list refers to. An event can carry a value, as PeelCM does; without
        // one it counts as 1, so three LevelComplete events complete a quest that requires 3.
        TypeRegistry::RegisterEnum<QT::TrackEvent>(
            "QuestTracking.TrackEvent", {{"PeelCM", QT::TrackEvent::PeelCM},
                                         {"PeelBreakNonPerfect", QT::TrackEvent::PeelBreakNonPerfect},
                                         {"LevelComplete", QT::TrackEvent::LevelComplete},
                                         {"LevelPerfect", QT::TrackEvent::LevelPerfect},
                                         {"LevelNonPerfect", QT::TrackEvent::LevelNonPerfect}});
        // Decides how an event's value changes a quest's progress. Starting at 2 with a value of
        // 3, Increment gives 5, Override gives 3 and Reset gives 0. The last two keep the larger
        // and the smaller of both numbers. A new type needs handling in the tracking code as well
        // as a name here: a type unknown to it leaves the progress alone and logs a message.
        TypeRegistry::RegisterEnum<QT::TrackType>("QuestTracking.TrackType",
                                                  {{"Increment", QT::TrackType::Increment},
                                                   {"Override", QT::TrackType::Override},
                                                   {"Reset", QT::TrackType::Reset},
                                                   {"OverrideBigger", QT::TrackType::OverrideBigger},
                                                   {"OverrideSmaller", QT::TrackType::OverrideSmaller}});
        // The two record types held in a blueprint's lists: a requirement with its reward, and an
        // event with its track type. They have no base and are registered before the blueprint
        // that contains them.
        TypeRegistry::Register<QuestParams>("QuestParams");
        TypeRegistry::Register<QuestEventConfig>("QuestEventConfig");
        // Blueprints and the resources that list them are both assets. A running Quest has no
        // entry here: active quests are saved as text in the preferences, with blueprint id,
        // parameter index and progress, and look up their blueprint by id when loaded.
        TypeRegistry::Register<QuestBlueprint, engine::Asset>("QuestBlueprint");
        TypeRegistry::Register<QuestResources, engine::Asset>("QuestResources");
    }

    // Grid-mesh ground.
    TypeRegistry::Register<engine::Vector3Int>("Vector3Int", &RegisterVector3Int);
    // The nested record comes before the builder that owns it, and Vector3Int before both. This
    // group writes the namespace out in each line instead of opening a block with a using
    // directive.
    TypeRegistry::Register<GridMeshGround::GMGBuilder::Data>("GMGBuilder.Data");
    TypeRegistry::Register<GridMeshGround::GMGBuilder, Component>("GMGBuilder");
    TypeRegistry::Register<GridMeshGround::GMGHub, Component>("GMGHub");

    // Line of sight.
    {
        using namespace LineOfSight;
        // The two mesh forms a caster can be given. As with the other nested enumerations, the
        // owner's name leads the string.
        TypeRegistry::RegisterEnum<LOSCaster::MeshType>(
            "LOSCaster.MeshType", {{"Fan", LOSCaster::MeshType::Fan}, {"Quads", LOSCaster::MeshType::Quads}});
        // The registered name says LOSCaster.ConeData although the C++ type is not nested in the
        // caster. Content depends on the string, so moving or renaming the C++ type does not
        // require changing it.
        TypeRegistry::Register<ConeData>("LOSCaster.ConeData");
        TypeRegistry::Register<LOSCaster, Component>("LOSCaster");
        TypeRegistry::Register<LOSEditorDebug, Component>("LOSEditorDebug");
    }

    // Event forwarders.
    TypeRegistry::Register<EventCatcherCollision, Component>("EventCatcherCollision",
                                                             &EventCatcherCollision::RegisterFields);
    // The 2D versions are separate types with names of their own and not a mode of the 3D ones, so
    // an object with 2D physics has to name the one ending in 2D.
    TypeRegistry::Register<EventCatcherCollision2D, Component>("EventCatcherCollision2D",
                                                               &EventCatcherCollision2D::RegisterFields);
    TypeRegistry::Register<EventCatcherTrigger, Component>("EventCatcherTrigger",
                                                           &EventCatcherTrigger::RegisterFields);
    TypeRegistry::Register<EventCatcherTrigger2D, Component>("EventCatcherTrigger2D",
                                                             &EventCatcherTrigger2D::RegisterFields);
    TypeRegistry::Register<EventCatcherPointer, Component>("EventCatcherPointer",
                                                           &EventCatcherPointer::RegisterFields);
    TypeRegistry::Register<EventCatcherAnimation, Component>("EventCatcherAnimation",
                                                             &EventCatcherAnimation::RegisterFields);
    // From here on the entries concern particle systems, grouped with the event catchers. Both
    // types derive directly from Component and describe their own fields.
    TypeRegistry::Register<ParticlesWrapper, Component>("ParticlesWrapper",
                                                        &ParticlesWrapper::RegisterFields);
    TypeRegistry::Register<MultipleParticlesListener, Component>("MultipleParticlesListener",
                                                                 &MultipleParticlesListener::RegisterFields);

    // Popups and screen transitions; the core has a popup registry of the same short name.
    TypeRegistry::Register<PopupBase, Component>("PopupBase", &PopupBase::RegisterFields);
    // Content has to use the prefixed name to reach this manager, since the short one belongs to
    // the core. The same prefix marks the toolkit's BackdoorButton and FPS, while PopupBase keeps
    // its plain name.
    TypeRegistry::Register<PopupManager, Component>("TamselExtra.PopupManager",
                                                    &PopupManager::RegisterFields);
    // Registered by name and base only, in contrast to the two popup types above, which also pass
    // a field function.
    TypeRegistry::Register<TransitionOverlay, Component>("TransitionOverlay");

    // Camera components.
    TypeRegistry::Register<CameraMaintainer, Component>("CameraMaintainer",
                                                        &CameraMaintainer::RegisterFields);
    TypeRegistry::Register<CameraPostProcess, Component>("CameraPostProcess",
                                                         &CameraPostProcess::RegisterFields);
    // Listed with the camera components but, like them, tied only to Component, so its place in
    // this group has no effect on its type.
    TypeRegistry::Register<ToonWaterScripts, Component>("ToonWaterScripts",
                                                        &ToonWaterScripts::RegisterFields);
}

} // namespace TamselExtra
