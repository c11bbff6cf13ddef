/*
 * Keeps one shared list of time-scale requests and turns it into a single engine time scale and
 * physics step. Additions and removals change the list first and then call UpdateTimeScale, which
 * recomputes the result from the entries that remain, so no earlier change has to be undone
 * arithmetically. Entries with a duration also start a delayed routine on a shared host object,
 * and that routine comes back through RemoveTimeEntry.
 */
#include "toolkit/components/TimeManager.h"

#include "engine/core/Console.h"
#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/time/Time.h"
#include "toolkit/helpers/DummyBehaviour.h"
#include "toolkit/helpers/ObjectExtensions.h"
#include "toolkit/helpers/SuperLog.h"

#include <algorithm>

namespace TamselExtra
{
namespace
{
struct TimeState
{
    std::vector<TimeManager::Entry> entries;
    std::optional<float> baseStep;
    engine::Ref<DummyBehaviour> host;
};

TimeState& S()
{
    static TimeState s;
    return s;
}

DummyBehaviour* Host()
{
    if (DummyBehaviour* h = S().host.Get())
        return h;
    DummyBehaviour* h = DummyBehaviour::Create("TimeManager", "Timer");
    engine::SceneObject::KeepAcrossLoads(h->GetSceneObject());
    S().host = h;
    return h;
}

float BaseStep()
{
    // The step is read once and remembered, because a value read after a scale has been applied
    // would already be scaled and the scaling would compound.
    if (!S().baseStep)
        S().baseStep = engine::Time::FixedDeltaTime();
    return *S().baseStep;
}
} // namespace

TimeManager::TimeEntry& TimeManager::TimeEntry::OnRemove(std::function<void()> action, bool append)
{
    // The old callback is tested here because calling an empty std::function throws; the new one
    // may also be empty and is tested when the chain runs.
    if (append && onRemove)
    {
        onRemove = [first = std::move(onRemove), second = std::move(action)]
        {
            first();
            if (second)
                second();
        };
    }
    else
        onRemove = std::move(action);
    return *this;
}

float TimeManager::TimeScale()
{
    const auto& entries = S().entries;
    if (entries.empty())
        return 1.f;
    // Walks back from the newest entry, so the latest override wins and the other multipliers are
    // ignored: 0.5, an overriding 2 and 0.25 give 2, while without the override the product would
    // be 0.25.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if ((*it)->overrideMult)
            return (*it)->multiplier;
    float product = 1.f;
    for (const Entry& e : entries)
        product *= e->multiplier;
    return product;
}

TimeManager::Entry TimeManager::Change(float mult, float duration, bool realtime, bool overrideMult,
                                       std::optional<Identifier> identifier)
{
    if (mult == 0.f && !realtime)
        SuperLog::Log("Stupid time x0 and not realtime", nullptr, "TimeManager", engine::Color::Red(),
                      [](const std::string& text, const engine::Object*)
                      { engine::Console::LogError(text); });
    auto entry = std::make_shared<TimeEntry>();
    entry->multiplier = mult;
    // Any negative duration becomes -1, while 0 is kept and still schedules a timed removal in
    // AddTimeEntry.
    entry->duration = duration < 0.f ? -1.f : duration;
    entry->realtime = realtime;
    entry->overrideMult = overrideMult;
    entry->identifier = identifier.value_or(Identifier(std::string(nullIdentifier)));
    AddTimeEntry({entry});
    return entry;
}

void TimeManager::AddTimeEntry(std::initializer_list<Entry> entries)
{
    BaseStep();
    for (const Entry& e : entries)
    {
        if (!e)
            continue;
        S().entries.push_back(e);
        if (e->duration >= 0.f)
        {
            // The waiting routine holds a weak reference, so the timer alone does not keep an
            // entry alive.
            std::weak_ptr<TimeEntry> weak = e;
            e->m_pendingRemoval = ObjectExtensions::KRVAWait(Host(), e->duration, e->realtime,
                                                             [weak]
                                                             {
                                                                 if (Entry alive = weak.lock())
                                                                 {
                                                                     // Cleared first, since Remove would otherwise stop
                                                                     // the very routine that is running this callback.
                                                                     alive->m_pendingRemoval = {};
                                                                     RemoveTimeEntry({alive});
                                                                 }
                                                             });
        }
    }
    UpdateTimeScale();
}

void TimeManager::Remove(const Entry& entry)
{
    auto& list = S().entries;
    auto it = std::find(list.begin(), list.end(), entry);
    if (it == list.end())
        return;
    // Erased before onRemove runs, so a callback that reads the list or the scale no longer sees
    // this entry.
    list.erase(it);
    // Removed by hand: the timed removal must not run the entry's onRemove a second time.
    if (entry->m_pendingRemoval)
        if (DummyBehaviour* h = S().host.Get())
            h->StopRoutine(entry->m_pendingRemoval);
    entry->m_pendingRemoval = {};
    if (entry->onRemove)
        entry->onRemove();
}

void TimeManager::RemoveTimeEntry(std::initializer_list<Entry> entries)
{
    for (const Entry& e : entries)
        if (e)
            Remove(e);
    UpdateTimeScale();
}

std::vector<TimeManager::Entry> TimeManager::FindTimeEntries(const Identifier& identifier)
{
    std::vector<Entry> out;
    for (const Entry& e : S().entries)
        if (e->identifier == identifier)
            out.push_back(e);
    return out;
}

void TimeManager::RemoveTimeEntries(const Identifier& identifier)
{
    // Iterates over the copy that FindTimeEntries returns, because Remove erases from the live
    // list.
    for (const Entry& e : FindTimeEntries(identifier))
        Remove(e);
    UpdateTimeScale();
}

void TimeManager::UpdateTimeScale()
{
    // With a base step of 0.02 and a scale of 0.5 the physics step becomes 0.01, so the ratio of
    // step to scale stays constant.
    const float scale = TimeScale();
    engine::Time::SetTimeScale(scale);
    // A scale of 0 already stops the stepping; the engine never gets a step of 0.
    if (scale > 0.f)
        engine::Time::SetFixedDeltaTime(scale * BaseStep());
}

const std::vector<TimeManager::Entry>& TimeManager::Entries()
{
    return S().entries;
}

void TimeManager::ResetForTests()
{
    S() = TimeState{};
}

} // namespace TamselExtra
