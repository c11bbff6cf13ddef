/*
 * Keeps one lazily created JSON storage for the process in a function-local slot that Instance()
 * fills and ResetInstanceForTests() empties.
 */
#include "core/storage/JsonDataStorage.h"

#include "core/storage/JsonSerializer.h"
#include "core/storage/StorageLocation.h"

namespace
{

std::unique_ptr<JsonDataStorage>& Held()
{
    static std::unique_ptr<JsonDataStorage> instance;
    return instance;
}

} // namespace

JsonDataStorage::JsonDataStorage(std::string path)
    : AbstractDataStorage(std::move(path), std::make_shared<JsonSerializer>())
{
}

JsonDataStorage& JsonDataStorage::Instance()
{
    // The path is resolved only while the slot is empty, so a changed documents folder has no
    // effect until a reset.
    if (!Held())
        Held() = std::make_unique<JsonDataStorage>(StorageLocation::GetDocumentPath(FileName));
    return *Held();
}

void JsonDataStorage::ResetInstanceForTests()
{
    // Destroys the object, so references obtained earlier from Instance() dangle.
    Held().reset();
}
