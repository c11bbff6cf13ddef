/*
 * Tells the engine's type registry which economy classes exist, under which name and with which
 * base, and gives the persistent data store a factory for each kind of saved economy data. A
 * single function does it all in one pass. Classes with nothing to describe are registered with an
 * empty member callback, the others through the registry's own default. Within the economy, a base
 * is registered before the classes that derive from it, and a new entry should keep to that order.
 */
#include "economy/EconomyTypes.h"

#include "core/storage/AbstractPersistentData.h"

#include "economy/components/ParameterBinder.h"
#include "economy/components/ParameterListener.h"
#include "economy/components/ParameterViewer.h"
#include "economy/declaring/BaseParameters.h"
#include "economy/declaring/Names.h"
#include "economy/declaring/Parameters.h"
#include "economy/evaluators/AbstractEvaluator.h"
#include "economy/evaluators/TwoParamsEvaluator.h"
#include "economy/parameters/AbstractParameter.h"
#include "economy/parameters/BridgeParameter.h"
#include "economy/powerups/PowerUp.h"
#include "economy/powerups/PowerUpManager.h"
#include "economy/powerups/PowerUpSelector.h"
#include "economy/powerups/PowerUpView.h"
#include "economy/upgradables/CurveUpgradable.h"
#include "economy/upgradables/Upgradable.h"
#include "economy/upgradables/UpgradableManager.h"
#include "economy/upgradables/UpgradableSelector.h"
#include "economy/upgradables/UpgradableView.h"
#include "economy/world/ParameterSelector.h"
#include "economy/world/World.h"
#include "economy/world/WorldDataProvider.h"
#include "economy/world/WorldSaver.h"
#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"
#include "engine/object/Component.h"

namespace Velmar
{
namespace
{
// The auto& parameter makes this a template, so the one function fits the builder of whichever
// type it is passed for. The empty body means that such a type gets a name and a base in the
// registry but no fields or methods from here.
void NoMembers(auto&) {}
} // namespace

void RegisterEconomyTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<Names>("Names");

    // The node classes form a tree under IParameter. The second template argument repeats the C++
    // base for the registry, so when a class changes its base, its entry here has to change with
    // it.
    TypeRegistry::Register<IParameter>(IParameter::FullName, NoMembers);
    TypeRegistry::Register<AbstractParameter, IParameter>(AbstractParameter::FullName, NoMembers);
    TypeRegistry::Register<Parameter, AbstractParameter>(Parameter::FullName, NoMembers);
    TypeRegistry::Register<BoundParameter, AbstractParameter>(BoundParameter::FullName, NoMembers);
    TypeRegistry::Register<ConstantParameter, AbstractParameter>(ConstantParameter::FullName, NoMembers);
    // Bridges hang directly under IParameter, so ClampedParameter is a bridge and a node but not
    // an AbstractParameter.
    TypeRegistry::Register<BridgeParameter, IParameter>(BridgeParameter::FullName, NoMembers);
    TypeRegistry::Register<ClampedParameter, BridgeParameter>(ClampedParameter::FullName, NoMembers);
    TypeRegistry::Register<AbstractEvaluator, IParameter>(AbstractEvaluator::FullName, NoMembers);
    TypeRegistry::Register<SumEvaluator, AbstractEvaluator>(SumEvaluator::FullName, NoMembers);
    TypeRegistry::Register<ProductEvaluator, AbstractEvaluator>(ProductEvaluator::FullName, NoMembers);
    TypeRegistry::Register<AdaptProductEvaluator, AbstractEvaluator>(AdaptProductEvaluator::FullName,
                                                                     NoMembers);
    TypeRegistry::Register<OneSumEvaluator, SumEvaluator>(OneSumEvaluator::FullName, NoMembers);
    // The two-operand evaluators are a branch of their own: by these entries a DivEvaluator is an
    // IParameter, yet not an AbstractEvaluator as a SumEvaluator is.
    TypeRegistry::Register<TwoParamsEvaluator, IParameter>(TwoParamsEvaluator::FullName, NoMembers);
    TypeRegistry::Register<MinEvaluator, TwoParamsEvaluator>(MinEvaluator::FullName, NoMembers);
    TypeRegistry::Register<MaxEvaluator, TwoParamsEvaluator>(MaxEvaluator::FullName, NoMembers);
    TypeRegistry::Register<DivEvaluator, TwoParamsEvaluator>(DivEvaluator::FullName, NoMembers);
    TypeRegistry::Register<SubtractEvaluator, TwoParamsEvaluator>(SubtractEvaluator::FullName, NoMembers);
    TypeRegistry::Register<PowEvaluator, TwoParamsEvaluator>(PowEvaluator::FullName, NoMembers);

    TypeRegistry::Register<BaseParameters>(BaseParameters::FullName, NoMembers);
    // ParameterViewer::Definitions asks the registry for the type of this class.
    TypeRegistry::Register<Parameters, BaseParameters>(Parameters::FullName);

    // The selectors have no base because they are plain values held inside other objects, as
    // ParameterBinder holds a ParameterSelector in its registered field "parameter". Components
    // and assets name their engine base instead.
    TypeRegistry::Register<ParameterSelector>(ParameterSelector::FullName);
    TypeRegistry::Register<World, engine::Asset>(World::FullName);
    TypeRegistry::Register<WorldSaver, engine::Component>(WorldSaver::FullName);
    TypeRegistry::Register<WorldDataProvider, engine::Component>(WorldDataProvider::FullName);
    TypeRegistry::Register<PowerUpSelector>(PowerUpSelector::FullName);
    TypeRegistry::Register<PowerUpView, engine::Component>(PowerUpView::FullName);
    TypeRegistry::Register<UpgradableSelector>(UpgradableSelector::FullName);
    TypeRegistry::Register<UpgradableView, engine::Component>(UpgradableView::FullName);

    TypeRegistry::Register<Upgradable, engine::Asset>(Upgradable::FullName);
    // Its base is Upgradable, not engine::Asset directly, so it follows that entry.
    TypeRegistry::Register<CurveUpgradable, Upgradable>(CurveUpgradable::FullName);
    TypeRegistry::Register<UpgradableManager, engine::Asset>(UpgradableManager::FullName);
    TypeRegistry::Register<ParameterBinder, engine::Component>(ParameterBinder::FullName);
    TypeRegistry::Register<ParameterListener, engine::Component>(ParameterListener::FullName);
    TypeRegistry::Register<ParameterViewer, engine::Component>(ParameterViewer::FullName);
    TypeRegistry::Register<PowerUp, engine::Asset>(PowerUp::FullName);
    TypeRegistry::Register<PowerUpManager, engine::Asset>(PowerUpManager::FullName);
    // Each factory makes a new default-constructed object on every call, so no two callers share
    // data. The kind name is the key, which lets data known only by that name be created as the
    // right class. CurveUpgradable gets no kind of its own here.
    AbstractPersistentData::RegisterKind(PowerUp::Data::KindName,
                                         [] { return std::make_shared<PowerUp::Data>(); });
    AbstractPersistentData::RegisterKind(Upgradable::PersistentData::KindName,
                                         [] { return std::make_shared<Upgradable::PersistentData>(); });
}

} // namespace Velmar
