/*
 * Holds the level of a track and derives price, value and stored record from it. An upgrade or
 * reset changes the level, writes the value into the parameter node and then raises events, while
 * loading a record sets the level alone and leaves binding to the caller. Once woken, the track
 * also passes on changes of its cost reducer as its own change event.
 */
#include "economy/upgradables/Upgradable.h"

#include "economy/declaring/ParameterMarks.h"
#include "economy/parameters/AbstractParameter.h"
#include "economy/upgradables/UpgradableManager.h"
#include "engine/content/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "toolkit/collections/GUIDAttribute.h"

#include <algorithm>
#include <stdexcept>

namespace Velmar
{

std::vector<AbstractPersistentData::Field> Upgradable::PersistentData::GetFields() const
{
    return {{"currentLevel", StorageValue(static_cast<int32_t>(currentLevel))}};
}

bool Upgradable::PersistentData::SetField(std::string_view field, const StorageValue& value)
{
    if (field != "currentLevel")
        return false;
    // A value held as another type is refused, and the level stays as it was.
    if (const int32_t* level = std::get_if<int32_t>(&value))
    {
        currentLevel = *level;
        return true;
    }
    return false;
}

std::string Upgradable::PersistentData::ToString() const
{
    return engine::Format("[currentLevel={0}]", currentLevel);
}

Upgradable::Upgradable() : m_costReducer(std::make_shared<Parameter>("Default Cost Reducer", 0)) {}

Upgradable::~Upgradable()
{
    // The reducer is shared and may outlive the track, so the handler that captures this track is
    // removed here.
    if (m_listening && m_costReducer)
        m_costReducer->Changed().Unsubscribe(this, 0);
}

void Upgradable::RegisterFields(engine::TypeBuilder<Upgradable>& t)
{
    t.Field("id", &Upgradable::id);
    t.Field("name", &Upgradable::name);
    t.Field("parameter", &Upgradable::parameter);
    t.Field("icon", &Upgradable::icon);
    t.Field("maxLevel", &Upgradable::maxLevel);
    t.Property("CostReduceParameter", &Upgradable::CostReduceParameter, &Upgradable::SetCostReduceParameter)
        .Tag(InjectParameterAttribute::TagName, {"CostReducer"});
    t.Property("CurrentLevel", &Upgradable::CurrentLevel, &Upgradable::SetCurrentLevel);
    t.Method("Reset", &Upgradable::Reset);
    t.Method("ResetID", &Upgradable::ResetID);
}

void Upgradable::Listen()
{
    // The pair (this, 0) names the subscription, and every Unsubscribe on the reducer must use the
    // same pair.
    m_costReducer->Changed().Subscribe(this, 0, m_lifetime, [this](IParameter&) { OnChanged.Raise(*this); });
}

void Upgradable::SetCostReduceParameter(ParameterPtr node)
{
    // A woken track keeps listening to whichever reducer it holds.
    if (m_listening && m_costReducer)
        m_costReducer->Changed().Unsubscribe(this, 0);
    // The old reducer has to be released before this line, which overwrites the track's pointer to
    // it.
    m_costReducer = std::move(node);
    if (m_listening && m_costReducer)
        Listen();
}

void Upgradable::SetManager(UpgradableManager* manager)
{
    m_manager = manager;
}

void Upgradable::Wakeup()
{
    currentLevel = 1;
    // Waking a second time replaces the subscription instead of adding to it.
    if (m_listening && m_costReducer)
        m_costReducer->Changed().Unsubscribe(this, 0);
    m_listening = true;
    if (m_costReducer)
        Listen();
}

double Upgradable::GetCost() const
{
    return MaxUpgraded() ? 0 : GetCost(currentLevel);
}

double Upgradable::GetEffectiveCost(int level) const
{
    // A reducer of 0.25 turns a cost of 200 into 150; one of 1.5 counts as 1 and makes it 0.
    const double reducer = m_costReducer ? std::min(m_costReducer->Value(), 1.0) : 0;
    return GetCost(level) * (1 - reducer);
}

double Upgradable::GetEffectiveCost() const
{
    return MaxUpgraded() ? 0 : GetEffectiveCost(currentLevel);
}

bool Upgradable::CanUpgrade(double money) const
{
    // The level test comes first because a maxed track has price 0, which would pass the money
    // test. Money equal to the price is enough.
    return !MaxUpgraded() && money >= Price();
}

double Upgradable::Upgrade()
{
    if (MaxUpgraded())
        return 0;
    // Must be read before the level rises, since afterwards Price gives the next step's cost, or 0
    // at the maximum.
    const double price = Price();
    ++currentLevel;
    // Binding before the events lets handlers read the new value from the node.
    BindParameter();
    OnUpgraded.Raise(*this);
    OnChanged.Raise(*this);
    return price;
}

void Upgradable::Reset()
{
    currentLevel = 0;
    BindParameter();
    OnChanged.Raise(*this);
}

void Upgradable::Prestige()
{
    currentLevel = 1;
    BindParameter();
    OnChanged.Raise(*this);
}

void Upgradable::BindParameter()
{
    // The node is looked up on each call, so the value goes to the set of whichever world is
    // current.
    if (ParameterPtr node = parameter.Parameter())
        node->SetValue(Value());
}

std::shared_ptr<AbstractPersistentData> Upgradable::GetPersistentData() const
{
    auto data = std::make_shared<PersistentData>();
    data->currentLevel = currentLevel;
    return data;
}

void Upgradable::BindPersistentData(const std::shared_ptr<AbstractPersistentData>& data)
{
    // The cast gives null for a missing record as well as for one of another kind; both throw
    // before the level is touched.
    auto record = std::dynamic_pointer_cast<PersistentData>(data);
    if (!record)
        throw std::invalid_argument(engine::Format("{0} is not a {1}", data ? data->ClassName() : "nothing",
                                                   PersistentData::KindName));
    // With maxLevel 100, a stored 250 becomes 100 and -3 becomes 0. std::clamp requires maxLevel
    // to be at least 0.
    currentLevel = std::clamp(record->currentLevel, 0, maxLevel);
}

void Upgradable::ResetID()
{
    // Key returns this id, so a record stored under the former id is no longer found for the
    // track.
    id = TamselExtra::GUIDAttribute::Generate();
}

} // namespace Velmar
