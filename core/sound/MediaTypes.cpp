/*
 * Fills the engine's type registry with one call per type, each pairing a C++ class with a text
 * name and, where given, the base it is registered under. The name is passed separately from the
 * class, so renaming a class in C++ leaves its registered name unchanged. Components, assets and
 * plain types without a base are mixed within the groups, so a new entry needs the base that suits
 * its kind.
 */
#include "core/sound/MediaTypes.h"

#include "core/imaging/Blur.h"
#include "core/imaging/ModelAnimationsToSprites.h"
#include "core/imaging/Rotator.h"
#include "core/imaging/ScreenRecorder.h"
#include "core/rendering/FogManager.h"
#include "core/rendering/LightSettings.h"
#include "core/rendering/ShaderLibrary.h"
#include "core/rendering/VertexAnimationShifter.h"
#include "core/rendering/VignetteRenderer.h"
#include "core/review/RateUsService.h"
#include "core/settings/Settings.h"
#include "core/sound/AudioClipSelector.h"
#include "core/sound/SettingDataProvider.h"
#include "core/sound/SettingsConfig.h"
#include "core/sound/SfxPlayer.h"
#include "core/sound/SoundClip.h"
#include "core/sound/SoundManager.h"
#include "core/tools/AbstractBuildCondition.h"
#include "core/tools/BuildConfiguration.h"
#include "core/tools/BuildVariant.h"
#include "core/tools/DebugCanvas.h"
#include "core/tools/DisableForBuild.h"
#include "core/tools/NullifyForBuild.h"
#include "core/tools/QualityPanel.h"
#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"
#include "engine/object/Component.h"

void RegisterMediaTypes()
{
    using engine::Asset;
    using engine::Component;
    using engine::TypeRegistry;

    ShaderLibrary::RegisterShaders();

    // Sound and settings.
    TypeRegistry::Register<SoundClip, Asset>("SoundClip");
    TypeRegistry::Register<SoundManager, Component>("SoundManager");
    // Registered without a base, although the class derives from a FieldSelector template.
    TypeRegistry::Register<AudioClipSelector>("AudioClipSelector");
    TypeRegistry::Register<SfxPlayer, Component>("SfxPlayer");
    TypeRegistry::Register<SettingsConfig, Asset>("SettingsConfig");
    // Settings has no registration function of its own, so the member list is passed explicitly.
    // SettingDataProvider::GetDataType looks up this same type, so the entry has to exist before
    // bindings use it.
    TypeRegistry::Register<Velmar::Settings>("Settings", &SettingDataProvider::RegisterSettingsMembers);
    TypeRegistry::Register<SettingDataProvider, Component>("SettingDataProvider");

    // Review.
    TypeRegistry::Register<RateUsService, Component>("RateUsService");

    // Shader support.
    TypeRegistry::Register<FogManager, Component>("FogManager");
    TypeRegistry::Register<LightSettings, Component>("LightSettings");
    // The registered name leaves out the C++ namespace, as it does for VignetteRenderer and
    // Settings.
    TypeRegistry::Register<VertexAnimation::VertexAnimationShifter, Component>("VertexAnimationShifter");
    TypeRegistry::Register<Vignette::VignetteRenderer, Component>("VignetteRenderer");

    // Image utilities.
    TypeRegistry::Register<Blur, Component>("Blur");
    TypeRegistry::Register<Rotator, Component>("Rotator");
    TypeRegistry::Register<ScreenRecorder, Component>("ScreenRecorder");
    TypeRegistry::Register<ModelAnimationsToSprites, Component>("ModelAnimationsToSprites");

    // Build and debug tools.
    TypeRegistry::Register<BuildConfiguration::BuildFlag>("BuildConfiguration.BuildFlag");
    // These four conditions are plain types without a base. The similarly named BuildCondition
    // types further down are separate classes registered under AbstractBuildCondition, so take
    // care not to swap them.
    TypeRegistry::Register<GameAnalyticBuildCondition>("GameAnalyticBuildCondition");
    TypeRegistry::Register<FolderBuildCondition>("FolderBuildCondition");
    TypeRegistry::Register<FileBuildCondition>("FileBuildCondition");
    TypeRegistry::Register<BuildFlagBuildCondition>("BuildFlagBuildCondition");
    TypeRegistry::Register<BuildVariant>("BuildVariant");
    // Comes ahead of the four types that name it as their base.
    TypeRegistry::Register<AbstractBuildCondition, Asset>("AbstractBuildCondition");
    TypeRegistry::Register<BuildConditionBuildFlag, AbstractBuildCondition>("BuildConditionBuildFlag");
    TypeRegistry::Register<BuildConditionDirectory, AbstractBuildCondition>("BuildConditionDirectory");
    TypeRegistry::Register<BuildConditionFile, AbstractBuildCondition>("BuildConditionFile");
    TypeRegistry::Register<BuildConditionGameAnalytics, AbstractBuildCondition>(
        "BuildConditionGameAnalytics");
    // Hangs directly under Asset, so the registry does not list it under AbstractBuildCondition.
    TypeRegistry::Register<ScriptableBuildCondition, Asset>("ScriptableBuildCondition");
    TypeRegistry::Register<BuildConfiguration, Asset>("BuildConfiguration");
    TypeRegistry::Register<DisableForBuild, Component>("DisableForBuild");
    TypeRegistry::Register<NullifyForBuild, Component>("NullifyForBuild");
    TypeRegistry::Register<QualityPanel, Component>("QualityPanel");
    TypeRegistry::Register<DebugCanvas, Component>("DebugCanvas");
}
