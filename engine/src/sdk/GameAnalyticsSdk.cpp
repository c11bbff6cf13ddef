/*
 * Records GameAnalytics calls as text. Optional arguments that were not given are left out of the
 * line instead of being written as null, so a line's length depends on what the caller supplied.
 */
#include "engine/sdk/GameAnalyticsSdk.h"

#include "engine/core/Text.h"

namespace engine
{
namespace
{
// Undefined leaves the switch and shares the final return with any value outside the enum, so a
// name always comes back.
const char* StatusName(IGameAnalyticsSdk::ProgressionStatus status)
{
    switch (status)
    {
    case IGameAnalyticsSdk::ProgressionStatus::Start:
        return "Start";
    case IGameAnalyticsSdk::ProgressionStatus::Complete:
        return "Complete";
    case IGameAnalyticsSdk::ProgressionStatus::Fail:
        return "Fail";
    case IGameAnalyticsSdk::ProgressionStatus::Undefined:
        break;
    }
    return "Undefined";
}
} // namespace

void DesktopGameAnalyticsSdk::SetBuildForAllPlatforms(const std::string& build)
{
    Record("SetBuildForAllPlatforms(" + build + ")");
}

void DesktopGameAnalyticsSdk::Initialize()
{
    Record("Initialize()");
}

void DesktopGameAnalyticsSdk::NewDesignEvent(const std::string& name, std::optional<float> value)
{
    // Tests whether a value is present, not its size, so a value of zero is still written.
    Record("NewDesignEvent(" + name + (value ? ", " + ToText(*value) : std::string()) + ")");
}

void DesktopGameAnalyticsSdk::NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                                  const std::string& progression02,
                                                  const std::string& progression03, std::optional<int> score)
{
    std::string call = std::string("NewProgressionEvent(") + StatusName(status) + ", " + progression01;
    // Empty levels are skipped without leaving a gap: Start with "w1", "" and "l3" gives
    // "NewProgressionEvent(Start, w1, l3)".
    for (const std::string* further : {&progression02, &progression03})
        if (!further->empty())
            call += ", " + *further;
    if (score)
        call += ", score " + std::to_string(*score);
    Record(call + ")");
}

void DesktopGameAnalyticsSdk::NewResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                               const std::string& itemType, const std::string& itemId)
{
    // Anything other than Source is written as Sink.
    Record(std::string("NewResourceEvent(") + (flow == ResourceFlow::Source ? "Source" : "Sink") + ", " +
           currency + ", " + ToText(amount) + ", " + itemType + ", " + itemId + ")");
}

} // namespace engine
