#include "engine/platform/ApplicationEnvironment.h"

#include "engine/platform/FileSystem.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace engine
{

ApplicationEnvironment TestEnvironment()
{
    // One folder per process: test cases run as parallel processes and must not share files.
    std::error_code ec;
    std::string temp = std::filesystem::temp_directory_path(ec).string();
    if (ec || temp.empty())
        temp = "/tmp";
    const std::string root = FileSystem::Join(temp, "engine-test-" + std::to_string(::getpid()));

    ApplicationEnvironment environment;
    environment.platform = RuntimePlatform::Headless;
    environment.persistentDataPath = FileSystem::Join(root, "data");
    environment.temporaryCachePath = FileSystem::Join(root, "cache");
    environment.systemLanguage = SystemLanguage::English;
    return environment;
}

} // namespace engine
