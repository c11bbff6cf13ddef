#include "core/save/DataManager.h"

#include "core/save/DataStoreAge.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"

#include <exception>

namespace
{

// Lifecycle callbacks must not let anything escape into the frame loop.
template <typename Fn> void Guarded(const char* where, Fn&& fn)
{
    try
    {
        fn();
    }
    catch (const std::exception& e)
    {
        engine::Console::LogError(engine::Format("[DataManager] {0}: {1}", where, e.what()));
    }
    catch (...)
    {
        engine::Console::LogError(engine::Format("[DataManager] {0}: unknown error", where));
    }
}

} // namespace

void DataManager::OnCreate()
{
    Guarded("OnCreate",
            [this]
            {
                DataStoreAge::LoadData();
                // The scene's locator may come after this component; the trophies then load once it exists.
                if (!DataStoreAge::LoadTrophyData())
                    StartRoutine(IEWaitForTrophyShelf());
            });
}

void DataManager::OnEnable()
{
    m_check = StartRoutine(IECheckSaveData());
}

void DataManager::OnDisable()
{
    StopRoutine(m_check);
    m_check = {};
}

void DataManager::OnPause(bool paused)
{
    if (!paused)
        return;
    Guarded("OnPause",
            []
            {
                DataStoreAge::MarkDataChanged();
                DataStoreAge::SaveData(true);
            });
}

engine::Routine DataManager::IECheckSaveData()
{
    for (;;)
    {
        co_await engine::WaitForSeconds(CheckPeriod);
        // A failed write leaves the save dirty, so the next check tries again.
        Guarded("IECheckSaveData",
                []
                {
                    if (DataStoreAge::IsDataChanged())
                        DataStoreAge::SaveData(false);
                });
    }
}

engine::Routine DataManager::IEWaitForTrophyShelf()
{
    co_await engine::WaitUntil([]
                               { return DataStoreAge::IsTrophyDataLoaded() || DataStoreAge::TrophyShelf(); });
    Guarded("LoadTrophyData",
            []
            {
                if (!DataStoreAge::IsTrophyDataLoaded())
                    DataStoreAge::LoadTrophyData();
            });
}
