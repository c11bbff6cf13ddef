/*
 * Packs the CRAFTBALL_ build macros into the values the engine receives at start-up; the data
 * folder name alone is a literal, so it stays put when the product name changes.
 */
#include "craftball/ProductInfo.h"

#include "craftball/Version.h"

namespace craftball
{
engine::ApplicationInfo ProductInfo()
{
    engine::ApplicationInfo info;
    info.productName = CRAFTBALL_PRODUCT_NAME;
    info.identifier = CRAFTBALL_IDENTIFIER;
    info.version = CRAFTBALL_VERSION_NAME;
    info.versionCode = CRAFTBALL_VERSION_CODE;
    info.dataFolderName = "craftball";
    info.windowTitle = CRAFTBALL_PRODUCT_NAME;
    info.debugBuild = CRAFTBALL_DEBUG_MODE != 0;
    return info;
}

std::string ServiceKeysFile()
{
    return CRAFTBALL_SERVICE_KEYS_FILE;
}
} // namespace craftball
