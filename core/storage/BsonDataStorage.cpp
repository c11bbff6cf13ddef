/*
 * Gives the economy storage its BSON form by handing it a BsonSerializer, with one shared object
 * behind Instance.
 */
#include "core/storage/BsonDataStorage.h"

#include "core/storage/BsonSerializer.h"
#include "core/storage/StorageLocation.h"

namespace
{

std::unique_ptr<BsonDataStorage>& Held()
{
    static std::unique_ptr<BsonDataStorage> instance;
    return instance;
}

} // namespace

BsonDataStorage::BsonDataStorage(std::string path)
    : AbstractDataStorage(std::move(path), std::make_shared<BsonSerializer>())
{
}

BsonDataStorage& BsonDataStorage::Instance()
{
    // Testing the held pointer lets a new object follow a reset, which a plain static object would
    // not allow.
    if (!Held())
        Held() = std::make_unique<BsonDataStorage>(StorageLocation::GetDocumentPath(FileName));
    return *Held();
}

void BsonDataStorage::ResetInstanceForTests()
{
    // Destroys the object, so references from earlier Instance calls no longer hold.
    Held().reset();
}
