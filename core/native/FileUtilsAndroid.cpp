/*
 * Asks the installed bridge for each folder; NativeText turns a result that is not text into an
 * empty string.
 */
#include "core/native/FileUtilsAndroid.h"

#include "core/native/NativeBridge.h"

std::string FileUtilsAndroid::GetDocumentDirectory()
{
    return NativeText(NativeBridge::Get().CallStatic(JavaClassName, "getDocumentDirectory", {}));
}

std::string FileUtilsAndroid::GetTemporaryDirectory()
{
    return NativeText(NativeBridge::Get().CallStatic(JavaClassName, "getTemporaryDirectory", {}));
}
