/*
 * Keeps one table of names and values and searches it in both directions, so printing and parsing
 * agree on the names. A value outside the table prints as its number, and parsing does not accept
 * that number back.
 */
#include "core/events/EventType.h"

#include "engine/core/Text.h"

#include <utility>

namespace Velmar
{
namespace
{
// A new enum member needs a row here, or it prints as a number and its name cannot be parsed.
constexpr std::pair<const char*, EventType> Members[] = {
    {"LanguageChanged", EventType::LanguageChanged},
    {"None", EventType::None},
    {"GdprChanged", EventType::GdprChanged},
    {"MopubInitialized", EventType::MopubInitialized},
    {"RewardedAvailabilityChanged", EventType::RewardedAvailabilityChanged},
    {"AdsAudioStart", EventType::AdsAudioStart},
    {"AdsAudioFinish", EventType::AdsAudioFinish},
    {"FirstMoveTutorialCompleted", EventType::FirstMoveTutorialCompleted},
    {"Bootstraped", EventType::Bootstraped},
    {"GoldChanged", EventType::GoldChanged},
    {"LevelChanged", EventType::LevelChanged},
    {"XpChanged", EventType::XpChanged},
    {"DiamondChanged", EventType::DiamondChanged},
};
} // namespace

std::span<const std::pair<const char*, EventType>> EventTypeMembers()
{
    return Members;
}

std::string ToText(EventType type)
{
    for (const auto& [name, value] : Members)
        if (value == type)
            return name;
    return engine::ToText(static_cast<int>(type));
}

std::optional<EventType> ParseEventType(std::string_view name)
{
    for (const auto& [memberName, value] : Members)
        if (name == memberName)
            return value;
    // Kept distinct from EventType::None, which is a real member that the name "None" parses to.
    return std::nullopt;
}

} // namespace Velmar
