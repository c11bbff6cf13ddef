/*
 * Joins the economy storage to BinarySerializer and keeps one shared object behind Instance.
 */
#include "core/storage/BinaryDataStorage.h"

#include "core/storage/BinarySerializer.h"
#include "core/storage/StorageLocation.h"

namespace
{

std::unique_ptr<BinaryDataStorage>& Held()
{
    static std::unique_ptr<BinaryDataStorage> instance;
    return instance;
}

} // namespace

BinaryDataStorage::BinaryDataStorage(std::string path)
    : AbstractDataStorage(std::move(path), std::make_shared<BinarySerializer>())
{
}

BinaryDataStorage& BinaryDataStorage::Instance()
{
    // The documents path is asked for only when the object is created.
    if (!Held())
        Held() = std::make_unique<BinaryDataStorage>(StorageLocation::GetDocumentPath(FileName));
    return *Held();
}

void BinaryDataStorage::ResetInstanceForTests()
{
    // References taken from Instance before this call dangle afterwards.
    Held().reset();
}
