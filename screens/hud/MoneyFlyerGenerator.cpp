/*
 * Spreads a burst of coins over successive frames by running a routine that takes them from the
 * shared pool. A count of zero or less launches nothing.
 */
#include "screens/hud/MoneyFlyerGenerator.h"

#include "core/locator/Globals.h"
#include "engine/core/Console.h"
#include "screens/hud/MoneyFlyer.h"

void MoneyFlyerGenerator::StartFly(int count, engine::Vector3 p0, engine::Vector3 p1)
{
    StartRoutine(IEFly(count, p0, p1));
}

engine::Routine MoneyFlyerGenerator::IEFly(int count, engine::Vector3 p0, engine::Vector3 p1)
{
    for (int i = 0; i < count; ++i)
    {
        if (i > 0)
            co_await engine::WaitForNextFrame{};
        // Looked up again for each coin, because frames pass between them and the pool may be gone
        // by then.
        Globals* globals = Globals::instance.Get();
        Pooler* pool = globals ? globals->pooler.Get() : nullptr;
        if (!pool)
        {
            engine::Console::LogError("MoneyFlyerGenerator: the scene has no pool");
            co_return;
        }
        // A coin the pool can't supply is skipped, and the loop goes on to the next.
        if (MoneyFlyer* coin = pool->GetObj<MoneyFlyer>(moneyFlyer, GetTransform()))
            coin->StartFly(p0, p1);
    }
}

void MoneyFlyerGenerator::RegisterFields(engine::TypeBuilder<MoneyFlyerGenerator>& t)
{
    t.Field("moneyFlyer", &MoneyFlyerGenerator::moneyFlyer);
}
