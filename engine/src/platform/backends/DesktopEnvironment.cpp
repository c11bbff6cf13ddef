/*
 * Describes a run for the logged-in user on the Desktop platform.
 */
#include "platform/backends/UserEnvironment.h"

namespace engine
{

ApplicationEnvironment DesktopEnvironment(const std::string& folderName)
{
    return UserEnvironment(RuntimePlatform::Desktop, folderName);
}

} // namespace engine
