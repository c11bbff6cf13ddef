/*
 * Builds the store link by appending AppID to a fixed page prefix.
 */
#include "core/locator/Global.h"

std::string Global::AppStoreLink()
{
    return std::string("https://play.google.com/store/apps/details?id=") + AppID;
}
