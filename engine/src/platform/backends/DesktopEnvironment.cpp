#include "platform/backends/UserEnvironment.h"

namespace engine
{

ApplicationEnvironment DesktopEnvironment()
{
    return UserEnvironment(RuntimePlatform::Desktop);
}

} // namespace engine
