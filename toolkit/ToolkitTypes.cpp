#include "toolkit/ToolkitTypes.h"

#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"
#include "engine/object/Component.h"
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

namespace TamselExtra
{

void RegisterToolkitTypes()
{
    using engine::Component;
    using engine::TypeRegistry;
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
    TypeRegistry::Register<ScriptingDefineResource, engine::Asset>("ScriptingDefineResource",
                                                                   &ScriptingDefineResource::RegisterFields);
}

} // namespace TamselExtra
