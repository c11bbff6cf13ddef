#pragma once

#include "core/storage/AbstractPersistentData.h"
#include "core/storage/IDataPersistent.h"
#include "economy/parameters/HandlerList.h"
#include "economy/parameters/IParameter.h"
#include "economy/world/ParameterSelector.h"
#include "engine/content/Asset.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"

#include <memory>
#include <string>

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace Velmar
{

class Parameter;
class ParameterValve;
class PowerUpManager;
class ProductEvaluator;

/// A timed boost: while it runs, its target node of the global set follows the factor (base factor x
/// bonus factor); when it stops the node falls back to the default factor. The end time is on the
/// wall clock (TimeUtils::CurrentSeconds); a tick every 0.5 s of game time on Executor::Instance()
/// reports "progress" and ends the boost at the first tick after its end time. OnChanged handlers get
/// the power-up and "state" or "progress".
///
/// A power-up whose target node is not in the global set, or that finds no Executor to tick on, refuses
/// every activation with a console error and stays idle.
class PowerUp : public engine::Asset, public IDataPersistent
{
  public:
    static constexpr const char* FullName = "Velmar.PowerUp";

    /// The stored end time of a power-up.
    class Data : public AbstractPersistentData
    {
      public:
        static constexpr const char* KindName = "Velmar.PowerUp+Data";
        double endTime = 0;
        std::string ClassName() const override { return KindName; }
        std::vector<Field> GetFields() const override;
        bool SetField(std::string_view name, const StorageValue& value) override;
    };

    PowerUp();
    ~PowerUp() override;

    HandlerList<PowerUp&, const std::string&> OnChanged;

    std::string id;
    std::string name;
    double defaultFactor = 1;
    double factor = 1;
    /// Seconds.
    double duration = 0;
    ParameterSelector parameter;

    /// The moment the boost ends (seconds on the TimeUtils clock); 0 when idle.
    double EndTime = 0;
    bool Activated = false;
    /// Extra seconds on top of duration.
    ParameterPtr BonusDuration;

    /// EndTime - now; negative once passed.
    double Remaining() const;
    /// FormatTimeSpan of Remaining (of 0 once negative).
    std::string RemainingString() const;
    double FinalDuration() const;
    double DurationMinutes() const { return FinalDuration() / 60; }
    /// The running factor: base factor x bonus factor.
    double FinalFactor() const;

    const ParameterPtr& BonusFactor() const { return _bonusFactor; }
    /// Replaces the bonus factor among the product's inputs.
    void SetBonusFactor(ParameterPtr node);

    /// Idle, base factor = factor, the product over base and bonus factor, and the closed valve into
    /// the target node (console error when the node is not in the global set).
    void Wakeup();
    /// Starts for `seconds` with the asset's factor; a running one writes "PowerUp {0} is activated".
    void Activate(double seconds);
    /// Starts with the given base factor.
    void Activate(double seconds, double withFactor);
    /// Activate(FinalDuration()).
    void Activate();
    /// Running: the end moves by seconds; idle: Activate(seconds).
    void ExtendDuration(double seconds);
    /// Running: the end moves to now + remaining; idle: Activate(remaining).
    void EnsureRemaining(double remaining);
    /// Stops: the target takes the default factor; "state".
    void Deactivate();
    /// Starts for the time left when the stored end still lies ahead and the power-up is idle.
    void Resume();

    std::string Key() const override { return id; }
    std::shared_ptr<AbstractPersistentData> GetPersistentData() const override;
    /// Takes the record's end time (stays idle until Resume); other records are ignored.
    void BindPersistentData(const std::shared_ptr<AbstractPersistentData>& data) override;
    /// A new GUID as id ("Reset ID").
    void ResetID();

    PowerUpManager* Manager() const { return m_manager.Get(); }
    void SetManager(PowerUpManager* manager) { m_manager = manager; }
    /// The node the valve feeds; null before Wakeup or when the name is not in the set.
    const ParameterPtr& Target() const { return m_target; }

    static void RegisterFields(engine::TypeBuilder<PowerUp>& t);

  private:
    void Start(double seconds, double withFactor);
    engine::Routine IETick(uint64_t serial);
    void StopTick();

    ParameterPtr _bonusFactor;
    std::shared_ptr<Parameter> baseFactor;
    std::shared_ptr<ProductEvaluator> finalFactorFormular;
    std::unique_ptr<ParameterValve> factorValve;
    ParameterPtr m_target;
    engine::Ref<PowerUpManager> m_manager;
    engine::RoutineHandle routine;
    uint64_t m_tickSerial = 0;
    bool m_inTick = false;
};

} // namespace Velmar
