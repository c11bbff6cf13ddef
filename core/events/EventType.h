#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace Velmar
{

/// Keys of the application event bus.
enum class EventType : int
{
    LanguageChanged = -5,
    None = 0,
    GdprChanged = 1,
    MopubInitialized = 2,
    RewardedAvailabilityChanged = 3,
    AdsAudioStart = 4,
    AdsAudioFinish = 5,
    FirstMoveTutorialCompleted = 6,
    Bootstraped = 12,
    GoldChanged = 13,
    LevelChanged = 14,
    XpChanged = 15,
    DiamondChanged = 16,
};

/// Every member with its name, in declaration order; the one list that names and registration read.
std::span<const std::pair<const char*, EventType>> EventTypeMembers();
/// The member name ("Bootstraped"), or the number for a value that names no member.
std::string ToText(EventType type);
/// The member with exactly this name (case-sensitive), or nothing.
std::optional<EventType> ParseEventType(std::string_view name);

/// Key comparer of the application bus.
class EventTypeComparer
{
  public:
    bool Equals(EventType x, EventType y) const { return x == y; }
    size_t GetHashCode(EventType t) const { return static_cast<size_t>(static_cast<int>(t)); }
};

} // namespace Velmar
