#include "platform/backends/UserEnvironment.h"

namespace engine
{

ApplicationEnvironment HeadlessEnvironment()
{
    return UserEnvironment(RuntimePlatform::Headless);
}

} // namespace engine
