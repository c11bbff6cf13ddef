/*
 * Declares the static calls into the plug-in's Java utility class, plus one that goes to its store
 * class. It keeps no state: the pending alert callback is held by Utils, which is the class that
 * game code calls.
 */
#pragma once

#include <cstdint>
#include <string>

/// Calls of the plug-in's utility class.
class UtilsAndroid
{
  public:
    static constexpr const char* JavaClassName = "com.kelvarn.velmar.utils.Utils";
    // Used by OpenDeveloperStore; the other methods go to JavaClassName.
    static constexpr const char* JavaStoreUtilsClassName = "com.kelvarn.velmar.utils.StoreUtils";

    static bool IsAppInstalled(const std::string& identifier);
    static void OpenApp(const std::string& identifier);
    static void OpenFacebook(const std::string& pageId);
    static void OpenTwitter(const std::string& username);
    static void FinishActivity();
    static void ShowToast(const std::string& message);
    static int32_t GetAppVersionCode();
    static std::string GetAppVersionName();
    static std::string GetPackageName();
    static std::string GetParameterDeeplink();
    // Feeds both Utils::Idfa and Utils::VendorIdentifier.
    static std::string GetAdvertisingId();
    static std::string ScreenType();
    static bool IsTablet();
    /// The answer comes later as the message "dialog:" plus the pressed button's number.
    static void ShowSystemAlert(const std::string& title, const std::string& message,
                                const std::string& okButton, const std::string& cancelButton,
                                const std::string& moreButton);
    // Utils::ShowRatePopup does not come through here; it uses ShowSystemAlert so that its button
    // reaches a C++ handler.
    static void ShowRatePopup(const std::string& title, const std::string& message,
                              const std::string& rateButton, const std::string& cancelButton);
    static void OpenDeveloperStore(const std::string& id);
};
