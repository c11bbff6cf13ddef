#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

/// The game's side of the plug-in's utilities: forwards, the one pending alert callback, and links.
class Utils
{
  public:
    /// Called with the number of the pressed button.
    using AlertCallback = std::function<void(int button)>;

    static bool IsAppInstalled(const std::string& identifier);
    static void OpenApp(const std::string& identifier);
    static void OpenDeveloperStore(const std::string& id);
    static void FinishActivity();
    static void ShowToast(const std::string& message);
    static int32_t GetAppVersionCode();
    static std::string GetAppVersionName();
    static std::string GetPackageName();
    static std::string GetParameterDeeplink();
    static std::string Idfa();
    static std::string VendorIdentifier();

    /// Keeps callback as the pending one (an earlier pending one is dropped with an error line) and
    /// shows the native alert; an empty button text means no button.
    static void ShowSystemAlert(const std::string& title, const std::string& message,
                                const std::string& okButton, const std::string& cancelButton,
                                const std::string& moreButton, AlertCallback callback);
    /// Hands the button to the pending callback, which is cleared first; nothing when none is pending.
    static void OnNativeDialogClicked(int button);
    /// The rate alert: button 0 opens this application's store page.
    static void ShowRatePopup(const std::string& title, const std::string& message,
                              const std::string& rateButton, const std::string& cancelButton);
    static void OnRateDialogClicked(int i);
    /// True while an alert waits for its answer.
    static bool HasPendingAlert();

    static void RegisterNotifications() {}
    static void ClearAppBadge() {}

    static std::string FacebookUri(const std::string& id);
    static std::string FacebookPageUri(const std::string& id);
    static std::string InstagramUri(const std::string& id);
    static std::string TwitterUri(const std::string& id);
    static std::string FacebookFallbackUri(const std::string& id);
    static std::string InstagramFallbackUri(const std::string& id);
    static std::string TwitterFallbackUri(const std::string& id);
    /// Opens nothing in this build.
    static void Open(const std::string& uri, const std::string& fallbackUri);
    static void OpenFacebook(const std::string& id);
    static void OpenFacebookPage(const std::string& id);
    static void OpenTwitter(const std::string& username);
    static void OpenInstagram(const std::string& username);

    /// {"key" : "value", ...} in the entries' order, nothing escaped.
    static std::string ToJsonString(const std::vector<std::pair<std::string, std::string>>& dictionary);

    /// Drops the pending callback (tests).
    static void ResetForTests();
};
