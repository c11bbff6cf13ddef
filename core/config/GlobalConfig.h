#pragma once

#include "core/config/AdsConfig.h"
#include "core/config/ChestConfig.h"
#include "core/config/ChestRoomConfig.h"
#include "core/config/ResultMark.h"
#include "engine/content/AnimationCurve.h"
#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Ref.h"
#include "screens/shop/ShopConfig.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// The global tuning asset, loaded once by the name "GlobalConfig" and kept for the process: brush
/// sizes, result bands, the chest, chest-room, shop and ads configurations, the vibration throttle and
/// the texts of the rate dialog. Run-time changes (IsGodMode, TapticRate) are not stored.
class GlobalConfig : public engine::Asset
{
  public:
    /// The resource name of the asset.
    static constexpr const char* PATH = "GlobalConfig";

    /// Looks up the translation of a localisation key (with right-to-left fixing when asked).
    using Translator = std::function<std::string(std::string_view key, bool fixRightToLeft)>;

    /// The cached asset; the first use loads "GlobalConfig". Null (logged by the loader) when missing.
    static GlobalConfig* Instance();
    /// Lets start-up load this asset and reach its TapticRate through the start-up seam.
    static void InstallStartupHooks();
    /// Installs the localisation lookup; null answers every key with the key itself.
    static void SetTranslator(Translator translator);

    /// The first result band (the worst); at least one band is required.
    const ResultMark& MarkBad() const;
    /// The last result band (the best); at least one band is required.
    const ResultMark& MarkBest() const;
    /// Title of the "no video" alert: the translation of "whoops".
    std::string noAdsTitle() const;
    /// Message of the "no video" alert: the translation of "no_ads_message".
    std::string noAdsMessage() const;
    bool IsGodMode() const { return m_isGodMode; }
    void SetIsGodMode(bool value) { m_isGodMode = value; }
    /// shareMessage with the store link as {0}.
    std::string ShareMessage() const;

    /// The stored "_has_rated_{level}" flag.
    static bool HasRated(int level);
    static void SetRated(int level);
    /// level is one of rateLevels and has not been rated.
    bool ShouldShowRate(int level) const;
    /// ShowRatePopup(level) when ShouldShowRate(level).
    void CheckShowRate(int level);
    /// Marks the level rated and opens the native rate dialog.
    void ShowRatePopup(int level);

    static void RegisterFields(engine::TypeBuilder<GlobalConfig>& t);

    /// Minimum seconds between two throttled vibrations.
    double TapticRate = 0.5;
    engine::AnimationCurve sinEase;
    /// Brush radii of the hammer, the sandpaper and the spray (world units).
    float areaHammer = 0.f;
    float areaSandPaper = 0.f;
    float areaPaint = 0.f;
    /// Result bands from worst to best.
    std::vector<ResultMark> resultMarks;
    ChestConfig chestConfig;
    ShopConfig shopConfig;
    ChestRoomConfig chestRoomConfig;
    engine::Ref<AdsConfig> adsConfig;
    std::string shareMessage = "SHARE PLZ!";
    std::string shareTradeMark;
    std::string notEnoughDiamond = "Not enough diamond";
    std::vector<int> rateLevels = {3, 10, 30};
    std::string rateTitle = "Enjoy The Game?";
    std::string rateMessage = "Please take a moment to rate it on the Play Store";
    std::string rateButtonOk = "OK";
    std::string rateButtonLater = "Later";

  private:
    static engine::Ref<GlobalConfig> instance;
    bool m_isGodMode = false;
};
