/*
 * Gives the game one entry point for device services, alerts and profile links. Device calls go
 * straight to UtilsAndroid and return its answer. An alert takes two steps: ShowSystemAlert stores
 * a callback and asks for the native dialog, and OnNativeDialogClicked later hands the pressed
 * button to that callback. The rate popup takes the same path with its own handler. There is one
 * callback slot for the whole process, so a caller should check HasPendingAlert before showing
 * another alert.
 */
#include "core/native/Utils.h"

#include "core/native/StoreUtilsAndroid.h"
#include "core/native/UtilsAndroid.h"
#include "engine/core/Console.h"

namespace
{
// Empty means that no alert waits for an answer; HasPendingAlert reads exactly this state.
Utils::AlertCallback g_alertCallback;
} // namespace

bool Utils::IsAppInstalled(const std::string& identifier)
{
    return UtilsAndroid::IsAppInstalled(identifier);
}

void Utils::OpenApp(const std::string& identifier)
{
    UtilsAndroid::OpenApp(identifier);
}

void Utils::OpenDeveloperStore(const std::string& id)
{
    UtilsAndroid::OpenDeveloperStore(id);
}

void Utils::FinishActivity()
{
    UtilsAndroid::FinishActivity();
}

void Utils::ShowToast(const std::string& message)
{
    UtilsAndroid::ShowToast(message);
}

int32_t Utils::GetAppVersionCode()
{
    return UtilsAndroid::GetAppVersionCode();
}

std::string Utils::GetAppVersionName()
{
    return UtilsAndroid::GetAppVersionName();
}

std::string Utils::GetPackageName()
{
    return UtilsAndroid::GetPackageName();
}

std::string Utils::GetParameterDeeplink()
{
    return UtilsAndroid::GetParameterDeeplink();
}

std::string Utils::Idfa()
{
    return UtilsAndroid::GetAdvertisingId();
}

std::string Utils::VendorIdentifier()
{
    // Same source as Idfa, so both calls return the advertising id.
    return UtilsAndroid::GetAdvertisingId();
}

void Utils::ShowSystemAlert(const std::string& title, const std::string& message, const std::string& okButton,
                            const std::string& cancelButton, const std::string& moreButton,
                            AlertCallback callback)
{
    if (g_alertCallback)
        engine::Console::LogError("Alert callback is not null");
    // Stored before the native call, so that an answer finds its callback however early it
    // arrives. An empty callback leaves nothing pending, and the answer is then ignored.
    g_alertCallback = std::move(callback);
    UtilsAndroid::ShowSystemAlert(title, message, okButton, cancelButton, moreButton);
}

void Utils::OnNativeDialogClicked(int button)
{
    // A second answer to the same alert ends here, because the first one emptied the slot.
    if (!g_alertCallback)
        return;
    // Cleared before the call, so a callback that opens the next alert keeps it pending.
    AlertCallback callback = std::move(g_alertCallback);
    // A moved-from std::function has an unspecified state, so the slot is emptied explicitly;
    // otherwise HasPendingAlert could still report true.
    g_alertCallback = nullptr;
    callback(button);
}

void Utils::ShowRatePopup(const std::string& title, const std::string& message, const std::string& rateButton,
                          const std::string& cancelButton)
{
    // The empty text leaves out the third button. The rate button travels in the ok position,
    // whose number OnRateDialogClicked expects to be 0.
    ShowSystemAlert(title, message, rateButton, cancelButton, std::string(), &Utils::OnRateDialogClicked);
}

void Utils::OnRateDialogClicked(int i)
{
    // Any other button number just closes the matter without an action.
    if (i == 0)
        StoreUtilsAndroid::openStore(UtilsAndroid::GetPackageName());
}

bool Utils::HasPendingAlert()
{
    return static_cast<bool>(g_alertCallback);
}

std::string Utils::FacebookUri(const std::string& id)
{
    return "fb://profile/" + id;
}

std::string Utils::FacebookPageUri(const std::string& id)
{
    return "fb://page?id=" + id;
}

std::string Utils::InstagramUri(const std::string& id)
{
    return "instagram://user?username=" + id;
}

std::string Utils::TwitterUri(const std::string& id)
{
    return "twitter://user?screen_name=" + id;
}

std::string Utils::FacebookFallbackUri(const std::string& id)
{
    return "https://www.facebook.com/" + id;
}

std::string Utils::InstagramFallbackUri(const std::string& id)
{
    return "https://www.instagram.com/" + id;
}

std::string Utils::TwitterFallbackUri(const std::string& id)
{
    return "https://twitter.com/" + id;
}

void Utils::Open(const std::string&, const std::string&) {}

void Utils::OpenFacebook(const std::string& id)
{
    Open(FacebookUri(id), FacebookFallbackUri(id));
}

void Utils::OpenFacebookPage(const std::string& id)
{
    // Pages and profiles differ in the app link but share the same web fallback, which takes the
    // id directly after the host.
    Open(FacebookPageUri(id), FacebookFallbackUri(id));
}

void Utils::OpenTwitter(const std::string& username)
{
    Open(TwitterUri(username), TwitterFallbackUri(username));
}

void Utils::OpenInstagram(const std::string& username)
{
    Open(InstagramUri(username), InstagramFallbackUri(username));
}

// Entries {a, 1} and {b, 2} give {"a" : "1", "b" : "2"}, and an empty list gives {}. Values are
// put in quotes even when they look like numbers, and duplicate keys are all written.
std::string Utils::ToJsonString(const std::vector<std::pair<std::string, std::string>>& dictionary)
{
    std::string out = "{";
    for (size_t i = 0; i < dictionary.size(); ++i)
    {
        // The separator goes before every entry but the first, so none trails at the end.
        if (i)
            out += ", ";
        out += "\"" + dictionary[i].first + "\" : \"" + dictionary[i].second + "\"";
    }
    return out + "}";
}

void Utils::ResetForTests()
{
    g_alertCallback = nullptr;
}
