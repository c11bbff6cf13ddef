/*
 * Works out the build and play-time texts anew at each read and registers them as named properties
 * for bindings, with this popup itself as the data object.
 */
#include "screens/stacked/GameInfoPopup.h"

#include "core/native/Utils.h"
#include "core/settings/Settings.h"
#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Text.h"
#include "engine/time/LocalDateTime.h"
#include "screens/stacked/AbstractPopupController.h"
#include "services/ads/MediationPopup.h"
#include "services/analytics/Analytics.h"

#include <cmath>
#include <cstdio>

int GameInfoPopup::Year() const
{
    return engine::LocalDateTime::Now().Year();
}

std::string GameInfoPopup::Mode() const
{
    return Velmar::Settings::IsDebugMode() ? "Test" : "Live";
}

std::string GameInfoPopup::Version() const
{
    // Name 2.3 and code 45 in a live build give "2.3-45 (Live)".
    return engine::Format("{0}-{1} ({2})", Utils::GetAppVersionName(), Utils::GetAppVersionCode(), Mode());
}

std::string GameInfoPopup::TimePlayed() const
{
    // A negative total counts as 0, and fractions are dropped: 3725.9 becomes 3725, which splits
    // into 1 hour, 62 % 60 = 2 minutes and 5 seconds, shown as "1:02:05".
    const double seconds = std::max(0.0, static_cast<double>(Analytics::TimePlayedSeconds()));
    const long long whole = static_cast<long long>(std::floor(seconds));
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

void GameInfoPopup::ShowMediationPopup()
{
    // Without a controller nothing opens.
    if (AbstractPopupController* controller = AbstractPopupController::AnyController())
        controller->Show<MediationPopup>(true, engine::Value(), false, true);
}

const engine::TypeInfo* GameInfoPopup::GetDataType() const
{
    return engine::TypeRegistry::TypeOf(*this);
}

engine::Value GameInfoPopup::GetData() const
{
    // Hands out a reference by instance id, not a copy of the texts.
    return engine::Value::Reference(InstanceId());
}

void GameInfoPopup::RegisterFields(engine::TypeBuilder<GameInfoPopup>& t)
{
    t.Property("Year", &GameInfoPopup::Year);
    t.Property("Mode", &GameInfoPopup::Mode);
    t.Property("Version", &GameInfoPopup::Version);
    t.Property("TimePlayed", &GameInfoPopup::TimePlayed);
    t.Method("ShowMediationPopup", &GameInfoPopup::ShowMediationPopup);
}
