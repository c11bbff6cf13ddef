/*
 * Turns a file name into a full path by asking one process-wide resolver, or by joining the name
 * to the persistent data folder while that resolver is empty.
 */
#include "core/storage/StorageLocation.h"

#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"

namespace
{

StorageLocation::Resolver& CurrentResolver()
{
    static StorageLocation::Resolver resolver;
    return resolver;
}

} // namespace

std::string StorageLocation::GetDocumentPath(const std::string& fileName)
{
    if (const Resolver& resolver = CurrentResolver())
        return resolver(fileName);
    return engine::FileSystem::Join(engine::Application::PersistentDataPath(), fileName);
}

void StorageLocation::SetResolver(Resolver resolver)
{
    CurrentResolver() = std::move(resolver);
}
