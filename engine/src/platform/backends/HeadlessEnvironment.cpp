/*
 * Describes a run for the logged-in user on the Headless platform.
 */
#include "platform/backends/UserEnvironment.h"

namespace engine
{

ApplicationEnvironment HeadlessEnvironment(const std::string& folderName)
{
    return UserEnvironment(RuntimePlatform::Headless, folderName);
}

} // namespace engine
