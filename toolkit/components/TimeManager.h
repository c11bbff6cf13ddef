#pragma once

#include "engine/time/Routine.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace TamselExtra
{

class DummyBehaviour;

/// A process-wide list of time-scale requests that sets the engine's time scale and physics step: the
/// last overriding entry's multiplier, else the product of all. Timed entries remove themselves after
/// their duration on a host object "TimeManager" (a DummyBehaviour labelled "Timer", kept across loads).
class TimeManager
{
  public:
    /// What an entry belongs to: a text or an object's address.
    using Identifier = std::variant<std::string, const void*>;
    /// The identifier of entries made without one.
    static constexpr const char* nullIdentifier = "....timemanager.null.identifier....";

    class TimeEntry
    {
      public:
        Identifier identifier = std::string(nullIdentifier);
        float multiplier = 1.f;
        /// Seconds until the entry removes itself; -1 stays until removed.
        float duration = -1.f;
        /// The duration counts unscaled time.
        bool realtime = false;
        bool overrideMult = false;
        std::function<void()> onRemove;

        /// Appends to or replaces onRemove; returns the entry so calls chain.
        TimeEntry& OnRemove(std::function<void()> action, bool append);

      private:
        friend class TimeManager;
        engine::RoutineHandle m_pendingRemoval;
    };
    using Entry = std::shared_ptr<TimeEntry>;

    /// The combined scale (1 without entries).
    static float TimeScale();
    /// Adds one entry; a multiplier of 0 in scaled time is logged as an error (its duration would never
    /// run out) and made anyway.
    static Entry Change(float mult, float duration = -1.f, bool realtime = false, bool overrideMult = false,
                        std::optional<Identifier> identifier = std::nullopt);
    static void AddTimeEntry(std::initializer_list<Entry> entries);
    /// Removes the entries that are in the list (each one's onRemove runs then, once) and cancels their
    /// timed removal; re-applies the scale in any case.
    static void RemoveTimeEntry(std::initializer_list<Entry> entries);
    static std::vector<Entry> FindTimeEntries(const Identifier& identifier);
    static void RemoveTimeEntries(const Identifier& identifier);
    /// Applies TimeScale to the engine: the time scale, and the physics step as the scale times the step
    /// at first use (kept at its last value while the scale is 0).
    static void UpdateTimeScale();
    /// The entries in order (tests and tools).
    static const std::vector<Entry>& Entries();
    /// Forgets every entry, the remembered step and the host (tests).
    static void ResetForTests();

  private:
    static void Remove(const Entry& entry);
};

} // namespace TamselExtra
