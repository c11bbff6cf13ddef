#pragma once

#include "core/storage/AbstractPersistentData.h"
#include "core/storage/IDataPersistent.h"
#include "economy/parameters/HandlerList.h"
#include "economy/parameters/IParameter.h"
#include "economy/world/ParameterSelector.h"
#include "engine/content/Asset.h"
#include "engine/object/Ref.h"

#include <climits>
#include <memory>
#include <string>

namespace engine
{
class Sprite;
template <typename T> class TypeBuilder;
} // namespace engine

namespace Velmar
{

class UpgradableManager;

/// A levelled purchase: each level has a cost and a value (curves of the concrete track); buying the
/// next level writes its value into the selected node of the global set. The price of going from level
/// L to L + 1 is the cost of level L lowered by the cost reducer (counted at most 1, so a price never
/// falls below 0). The track spends no money: the caller pays what Upgrade returns.
class Upgradable : public engine::Asset, public IDataPersistent
{
  public:
    static constexpr const char* FullName = "Velmar.Upgradable";

    /// The stored level of a track.
    class PersistentData : public AbstractPersistentData
    {
      public:
        static constexpr const char* KindName = "Velmar.Upgradable+PersistentData";
        int currentLevel = 0;
        std::string ClassName() const override { return KindName; }
        std::vector<Field> GetFields() const override;
        bool SetField(std::string_view name, const StorageValue& value) override;
        /// "[currentLevel={0}]".
        std::string ToString() const override;
    };

    Upgradable();
    ~Upgradable() override;

    std::string id;
    std::string name;
    ParameterSelector parameter;
    engine::Ref<engine::Sprite> icon;
    int maxLevel = 100;

    /// Raised after an upgrade, before OnChanged; handlers get the track.
    HandlerList<Upgradable&> OnUpgraded;
    /// Raised on every change of level, and on a change of the cost reducer after Wakeup.
    HandlerList<Upgradable&> OnChanged;

    /// Price of the next level (GetEffectiveCost()).
    virtual double Price() const { return GetEffectiveCost(); }
    /// Value of the current level.
    virtual double Value() const { return GetValue(currentLevel); }
    /// Level 1, and from now on a change of the cost reducer raises OnChanged.
    virtual void Wakeup();
    virtual double GetCost(int level) const = 0;
    virtual double GetValue(int level) const = 0;
    /// Cost of the current level; 0 once maxed.
    virtual double GetCost() const;
    /// GetCost(level) x (1 - the cost reducer, at most 1).
    virtual double GetEffectiveCost(int level) const;
    /// Effective cost of the current level; 0 once maxed.
    virtual double GetEffectiveCost() const;
    virtual int MaxAllowedLevel() const { return INT_MAX; }
    virtual bool CanUpgrade(double money) const;
    /// Takes the price, raises the level, binds, raises OnUpgraded then OnChanged; returns the price
    /// (0 and nothing else when maxed).
    virtual double Upgrade();
    virtual bool MaxUpgraded() const { return currentLevel >= maxLevel; }
    /// Level 0, bind, OnChanged.
    virtual void Reset();
    /// Level 1, bind, OnChanged.
    virtual void Prestige();
    /// Writes Value into the selected node when it exists.
    virtual void BindParameter();
    std::shared_ptr<AbstractPersistentData> GetPersistentData() const override;
    /// Takes the record's level clamped to [0, maxLevel], without binding or events; a record of
    /// another kind throws std::invalid_argument.
    void BindPersistentData(const std::shared_ptr<AbstractPersistentData>& data) override;
    std::string Key() const override { return id; }

    /// -1 when maxed, else the level after the current one.
    int NextLevel() const { return MaxUpgraded() ? -1 : currentLevel + 1; }
    int CurrentLevel() const { return currentLevel; }
    /// Stores the level without any test, binding or event.
    void SetCurrentLevel(int level) { currentLevel = level; }
    /// Raises OnChanged.
    void TriggerChanged() { OnChanged.Raise(*this); }
    /// A new GUID as id ("Reset ID").
    void ResetID();

    /// The cost reducer; its own "Default Cost Reducer" (0) until the world injects the global one.
    const ParameterPtr& CostReduceParameter() const { return m_costReducer; }
    void SetCostReduceParameter(ParameterPtr node);

    UpgradableManager* Manager() const { return m_manager.Get(); }
    void SetManager(UpgradableManager* manager);

    static void RegisterFields(engine::TypeBuilder<Upgradable>& t);

  protected:
    int currentLevel = 0;

  private:
    void Listen();

    ParameterPtr m_costReducer;
    engine::Ref<UpgradableManager> m_manager;
    bool m_listening = false;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

} // namespace Velmar
