/*
 * Carries out the utility calls by naming a static Java method and passing its arguments through
 * NativeBridge. The local helper Call fixes the class name, and the typed methods convert its
 * NativeValue result to a bool, number or text where one is needed. Results come back directly,
 * except for the alert, whose answer arrives later as a message.
 */
#include "core/native/UtilsAndroid.h"

#include "core/native/NativeBridge.h"

namespace
{
// Args defaults to an empty list for Java methods without parameters. Callers that need no result
// simply drop the returned value.
NativeValue Call(const char* method, std::vector<NativeValue> args = {})
{
    return NativeBridge::Get().CallStatic(UtilsAndroid::JavaClassName, method, args);
}
} // namespace

bool UtilsAndroid::IsAppInstalled(const std::string& identifier)
{
    // The method name must match the Java side exactly, since it is looked up as text and the C++
    // compiler cannot check it.
    return NativeBool(Call("isAppInstalled", {identifier}));
}

void UtilsAndroid::OpenApp(const std::string& identifier)
{
    Call("openApp", {identifier});
}

void UtilsAndroid::OpenFacebook(const std::string& pageId)
{
    Call("openFacebook", {pageId});
}

void UtilsAndroid::OpenTwitter(const std::string& username)
{
    Call("openTwitter", {username});
}

void UtilsAndroid::FinishActivity()
{
    Call("finishActivity");
}

void UtilsAndroid::ShowToast(const std::string& message)
{
    Call("showToast", {message});
}

int32_t UtilsAndroid::GetAppVersionCode()
{
    return NativeInt(Call("getAppVersionCode"));
}

std::string UtilsAndroid::GetAppVersionName()
{
    return NativeText(Call("getAppVersionName"));
}

std::string UtilsAndroid::GetPackageName()
{
    return NativeText(Call("getPackageName"));
}

std::string UtilsAndroid::GetParameterDeeplink()
{
    return NativeText(Call("getParameterDeeplink"));
}

std::string UtilsAndroid::GetAdvertisingId()
{
    return NativeText(Call("getAdvertisingId"));
}

std::string UtilsAndroid::ScreenType()
{
    return NativeText(Call("screenType"));
}

bool UtilsAndroid::IsTablet()
{
    return NativeBool(Call("isTablet"));
}

void UtilsAndroid::ShowSystemAlert(const std::string& title, const std::string& message,
                                   const std::string& okButton, const std::string& cancelButton,
                                   const std::string& moreButton)
{
    // The five texts are positional: title, message, ok, cancel, more. Swapping two of them would
    // still compile, as they all have the same type.
    Call("showAlertDialog", {title, message, okButton, cancelButton, moreButton});
}

void UtilsAndroid::ShowRatePopup(const std::string& title, const std::string& message,
                                 const std::string& rateButton, const std::string& cancelButton)
{
    Call("showRatePopup", {title, message, rateButton, cancelButton});
}

void UtilsAndroid::OpenDeveloperStore(const std::string& id)
{
    // Bypasses Call because this method belongs to the store class, while Call is tied to
    // JavaClassName.
    NativeBridge::Get().CallStatic(JavaStoreUtilsClassName, "openDeveloperStore", {id});
}
