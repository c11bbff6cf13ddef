/*
 * Keeps one lazily created settings storage for the process in a function-local slot; Instance()
 * fills it and ResetInstanceForTests() destroys it, leaving earlier references dangling.
 */
#include "core/storage/SettingsDataStorage.h"

#include "core/storage/StorageLocation.h"

namespace
{

std::unique_ptr<SettingsDataStorage>& Held()
{
    static std::unique_ptr<SettingsDataStorage> instance;
    return instance;
}

} // namespace

SettingsDataStorage::SettingsDataStorage(std::string path) : BinaryPersistentDataStorage(std::move(path)) {}

SettingsDataStorage& SettingsDataStorage::Instance()
{
    if (!Held())
        Held() = std::make_unique<SettingsDataStorage>(StorageLocation::GetDocumentPath(FileName));
    return *Held();
}

void SettingsDataStorage::ResetInstanceForTests()
{
    Held().reset();
}
