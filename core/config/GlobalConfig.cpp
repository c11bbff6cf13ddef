/*
 * Loads the global tuning asset on first use and builds the texts and rate prompts that depend on
 * it. The start-up hooks go through Instance on each call, so they work before the asset is loaded
 * and again after it was unloaded. Alert texts pass through one process-wide translator, and the
 * flags of rated levels live in the preferences, not in the asset.
 */
#include "core/config/GlobalConfig.h"

#include "core/locator/Global.h"
#include "core/native/Utils.h"
#include "core/settings/Settings.h"
#include "core/startup/GlobalConfigSeam.h"
#include "core/utils/Logger.h"
#include "engine/content/Resources.h"
#include "engine/core/Text.h"

#include <algorithm>
#include <cassert>

engine::Ref<GlobalConfig> GlobalConfig::instance;

namespace
{
// Empty until SetTranslator is called; shared by all uses of Translate.
GlobalConfig::Translator g_translator;

std::string Translate(std::string_view key, bool fixRightToLeft)
{
    // Without a translator the key itself is the text, so noAdsTitle gives "whoops".
    return g_translator ? g_translator(key, fixRightToLeft) : std::string(key);
}

// Level 10 gives "_has_rated_10". HasRated and SetRated must build the same key, and changing the
// format would orphan flags already stored.
std::string RatedKey(int level)
{
    return engine::Format("_has_rated_{0}", level);
}
} // namespace

GlobalConfig* GlobalConfig::Instance()
{
    // A checked handle: tests unload every asset, after which the next use loads it again.
    if (!instance)
        instance = engine::Resources::Load<GlobalConfig>(PATH);
    // Still null after a failed load; the next call then tries to load again.
    return instance.Get();
}

void GlobalConfig::InstallStartupHooks()
{
    GlobalConfigSeam::Hooks hooks;
    hooks.load = [] { Instance(); };
    hooks.getTapticRate = []
    {
        // The fallback of 0.5 equals the default of TapticRate, so a missing asset leaves the
        // throttle at its usual rate.
        const GlobalConfig* config = Instance();
        return static_cast<float>(config ? config->TapticRate : 0.5);
    };
    hooks.setTapticRate = [](float seconds)
    {
        // Without the asset the new rate is dropped, and getTapticRate goes on answering 0.5.
        if (GlobalConfig* config = Instance())
            config->TapticRate = seconds;
    };
    GlobalConfigSeam::Install(hooks);
}

void GlobalConfig::SetTranslator(Translator translator)
{
    g_translator = std::move(translator);
}

const ResultMark& GlobalConfig::MarkBad() const
{
    assert(!resultMarks.empty() && "GlobalConfig needs at least one result band");
    return resultMarks.front();
}

const ResultMark& GlobalConfig::MarkBest() const
{
    assert(!resultMarks.empty() && "GlobalConfig needs at least one result band");
    // With a single band this is the same one that MarkBad returns.
    return resultMarks.back();
}

std::string GlobalConfig::noAdsTitle() const
{
    return Translate("whoops", true);
}

std::string GlobalConfig::noAdsMessage() const
{
    return Translate("no_ads_message", false);
}

std::string GlobalConfig::ShareMessage() const
{
    return engine::Format(shareMessage, Global::AppStoreLink());
}

bool GlobalConfig::HasRated(int level)
{
    return Velmar::Settings::PrefsGetBool(RatedKey(level), false);
}

void GlobalConfig::SetRated(int level)
{
    Velmar::Settings::PrefsSetBool(RatedKey(level), true);
}

bool GlobalConfig::ShouldShowRate(int level) const
{
    // With the default levels 3, 10 and 30, level 10 qualifies until its flag is stored, while
    // level 11 does not qualify at all.
    return std::find(rateLevels.begin(), rateLevels.end(), level) != rateLevels.end() && !HasRated(level);
}

void GlobalConfig::CheckShowRate(int level)
{
    if (ShouldShowRate(level))
        ShowRatePopup(level);
}

void GlobalConfig::ShowRatePopup(int level)
{
    Logger::Log(engine::Format("Show Rate {0}", level));
    // The flag is set before the dialog opens and whatever the player answers, so "Later" also
    // stops CheckShowRate from asking again at this level. Calling ShowRatePopup directly skips
    // that check.
    SetRated(level);
    Utils::ShowRatePopup(rateTitle, rateMessage, rateButtonOk, rateButtonLater);
}

void GlobalConfig::RegisterFields(engine::TypeBuilder<GlobalConfig>& t)
{
    t.Field("TapticRate", &GlobalConfig::TapticRate);
    t.Field("sinEase", &GlobalConfig::sinEase);
    t.Field("areaHammer", &GlobalConfig::areaHammer);
    t.Field("areaSandPaper", &GlobalConfig::areaSandPaper);
    t.Field("areaPaint", &GlobalConfig::areaPaint);
    t.Field("resultMarks", &GlobalConfig::resultMarks);
    t.Field("chestConfig", &GlobalConfig::chestConfig);
    t.Field("shopConfig", &GlobalConfig::shopConfig);
    t.Field("chestRoomConfig", &GlobalConfig::chestRoomConfig);
    t.Field("adsConfig", &GlobalConfig::adsConfig);
    t.Field("shareMessage", &GlobalConfig::shareMessage);
    t.Field("shareTradeMark", &GlobalConfig::shareTradeMark);
    t.Field("notEnoughDiamond", &GlobalConfig::notEnoughDiamond);
    // Registered through its getter and setter because the field behind it is private.
    t.Property("IsGodMode", &GlobalConfig::IsGodMode, &GlobalConfig::SetIsGodMode);
    t.Field("rateLevels", &GlobalConfig::rateLevels);
    t.Field("rateTitle", &GlobalConfig::rateTitle);
    t.Field("rateMessage", &GlobalConfig::rateMessage);
    t.Field("rateButtonOk", &GlobalConfig::rateButtonOk);
    t.Field("rateButtonLater", &GlobalConfig::rateButtonLater);
}
