/*
 * Runs a timed boost on one parameter node. Wakeup must come first: it builds the product of base
 * and bonus factor, looks up the target and creates the valve between them. The Activate overloads
 * all lead to Start, which sets the end time, opens the valve and starts the tick routine;
 * Deactivate closes the valve and ends the routine. Only the end time is stored, so after a record
 * is bound, Resume starts the boost for the time left with the asset's own factor.
 */
#include "economy/powerups/PowerUp.h"

#include "core/format/UnitFormatter.h"
#include "core/threading/Executor.h"
#include "core/utils/Logger.h"
#include "core/utils/TimeUtils.h"
#include "economy/declaring/Parameters.h"
#include "economy/evaluators/AbstractEvaluator.h"
#include "economy/parameters/AbstractParameter.h"
#include "economy/parameters/ParameterValve.h"
#include "economy/powerups/PowerUpManager.h"
#include "economy/world/World.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Console.h"
#include "toolkit/collections/GUIDAttribute.h"

namespace Velmar
{

std::vector<AbstractPersistentData::Field> PowerUp::Data::GetFields() const
{
    return {{"endTime", StorageValue(endTime)}};
}

bool PowerUp::Data::SetField(std::string_view field, const StorageValue& value)
{
    if (field != "endTime")
        return false;
    if (const double* v = std::get_if<double>(&value))
    {
        endTime = *v;
        return true;
    }
    return false;
}

// The product has no inputs yet; Wakeup adds them. The starting bonuses are neutral: 0 s added and
// a factor of 1.
PowerUp::PowerUp()
    : BonusDuration(std::make_shared<Parameter>("DefaultBonusDuration", 0)),
      _bonusFactor(std::make_shared<Parameter>("DefaultFactor", 1)),
      baseFactor(std::make_shared<Parameter>("Base Factor", 0)),
      finalFactorFormular(std::make_shared<ProductEvaluator>())
{
}

PowerUp::~PowerUp()
{
    StopTick();
}

void PowerUp::RegisterFields(engine::TypeBuilder<PowerUp>& t)
{
    t.Field("id", &PowerUp::id);
    t.Field("name", &PowerUp::name);
    t.Field("defaultFactor", &PowerUp::defaultFactor);
    t.Field("factor", &PowerUp::factor);
    t.Field("duration", &PowerUp::duration);
    t.Field("parameter", &PowerUp::parameter);
    t.Method("Activate", static_cast<void (PowerUp::*)()>(&PowerUp::Activate));
    t.Method("Deactivate", &PowerUp::Deactivate);
    t.Method("ResetID", &PowerUp::ResetID);
}

double PowerUp::Remaining() const
{
    return EndTime - TimeUtils::CurrentSeconds();
}

std::string PowerUp::RemainingString() const
{
    const double left = Remaining();
    return TimeUtils::FormatTimeSpan(left < 0 ? 0 : left);
}

double PowerUp::FinalDuration() const
{
    // A duration of 60 with a bonus of 30 gives 90; without a bonus node the 60 stands alone.
    return duration + (BonusDuration ? BonusDuration->Value() : 0);
}

double PowerUp::FinalFactor() const
{
    return finalFactorFormular->Value();
}

void PowerUp::SetBonusFactor(ParameterPtr node)
{
    // The old node has to leave the product before the member forgets it, or it would go on
    // multiplying.
    if (_bonusFactor)
        finalFactorFormular->RemoveParameter(_bonusFactor);
    _bonusFactor = std::move(node);
    if (_bonusFactor)
        finalFactorFormular->AddParameter(_bonusFactor);
}

void PowerUp::Wakeup()
{
    StopTick();
    Activated = false;
    EndTime = 0;
    baseFactor->SetValue(factor);
    // Waking again must not add the inputs twice.
    finalFactorFormular->RemoveAllParameters();
    finalFactorFormular->AddParameter(baseFactor);
    if (_bonusFactor)
        finalFactorFormular->AddParameter(_bonusFactor);

    // The target comes from the world this power-up's manager belongs to, else the current world.
    const World* world = Manager() && Manager()->GetWorld() ? Manager()->GetWorld() : World::Current();
    // A null target still gets a valve; Start checks the target before it calls Release, which
    // would throw without one.
    m_target = world && world->GetParameters() ? (*world->GetParameters())[parameter.name] : nullptr;
    factorValve = std::make_unique<ParameterValve>(finalFactorFormular, m_target);
    if (!m_target)
        engine::Console::LogError(engine::Format(
            "PowerUp {0}: the global set has no parameter {1}; it stays idle", name, parameter.name));
}

void PowerUp::Start(double seconds, double withFactor)
{
    if (Activated)
    {
        engine::Console::LogError(engine::Format("PowerUp {0} is activated", name));
        return;
    }
    Executor* executor = Executor::Instance();
    if (!m_target || !executor)
    {
        engine::Console::LogError(
            engine::Format("PowerUp {0} cannot run: {1}", name,
                           m_target ? "no Executor to tick on" : "it has no target parameter"));
        return;
    }
    EndTime = TimeUtils::CurrentSeconds() + seconds;
    Activated = true;
    // The valve is still closed, so this does not pass through to the target; Release then copies
    // the finished product. A base factor of 3 with a bonus of 1.5 puts 4.5 there.
    baseFactor->SetValue(withFactor);
    factorValve->Release();
    routine = engine::Routines::Start(executor, IETick(++m_tickSerial));
    OnChanged.Raise(*this, "state");
}

void PowerUp::Activate(double seconds)
{
    Start(seconds, factor);
}

void PowerUp::Activate(double seconds, double withFactor)
{
    Start(seconds, withFactor);
}

void PowerUp::Activate()
{
    Activate(FinalDuration());
}

void PowerUp::ExtendDuration(double seconds)
{
    if (Activated)
        EndTime += seconds;
    else
        Activate(seconds);
}

// Sets the time left where ExtendDuration adds to it: with 10 s left, a call with 30 leaves 30
// here and 40 there. It can therefore also shorten a running boost.
void PowerUp::EnsureRemaining(double remaining)
{
    if (Activated)
        EndTime = TimeUtils::CurrentSeconds() + remaining;
    else
        Activate(remaining);
}

void PowerUp::Deactivate()
{
    if (!Activated)
    {
        Logger::Log(FullName, engine::Format("PowerUp {0} is NOT activated", name));
        return;
    }
    Activated = false;
    EndTime = 0;
    factorValve->Block(defaultFactor);
    StopTick();
    OnChanged.Raise(*this, "state");
}

void PowerUp::Resume()
{
    const double left = Remaining();
    if (left > 0 && !Activated)
    {
        Logger::Log(FullName, engine::Format("Resuming {0} for {1}", name,
                                             UnitFormatter::ToString(left, UnitFormatter::DefaultFormat)));
        Activate(left);
    }
}

void PowerUp::StopTick()
{
    // The new serial tells a loop still in its step that it no longer counts.
    ++m_tickSerial;
    // A tick that deactivates ends its own loop after the current step; stopping it from inside would
    // destroy the frame that is running.
    if (!m_inTick)
        engine::Routines::Stop(routine);
    routine = {};
}

engine::Routine PowerUp::IETick(uint64_t serial)
{
    while (true)
    {
        co_await engine::WaitForSeconds(0.5f);
        m_inTick = true;
        // The end is only noticed on a tick. With both clocks running alike, a boost of 1.2 s
        // still has 0.2 s left at the second tick and ends at the third, around 1.5 s.
        if (Remaining() < 0)
            Deactivate();
        OnChanged.Raise(*this, "progress");
        m_inTick = false;
        // A handler may have stopped and restarted the boost within this step. If this loop runs
        // as serial 2, the stop makes it 3 and the restart 4, so the old loop ends and the new one
        // ticks alone.
        if (serial != m_tickSerial)
            co_return;
    }
}

std::shared_ptr<AbstractPersistentData> PowerUp::GetPersistentData() const
{
    auto data = std::make_shared<Data>();
    data->endTime = EndTime;
    return data;
}

void PowerUp::BindPersistentData(const std::shared_ptr<AbstractPersistentData>& data)
{
    if (auto record = std::dynamic_pointer_cast<Data>(data))
        EndTime = record->endTime;
}

void PowerUp::ResetID()
{
    id = TamselExtra::GUIDAttribute::Generate();
}

} // namespace Velmar
