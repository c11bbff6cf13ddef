/*
 * Fixes the serializer of a persistent storage to BinarySerializer and adds no other behaviour.
 */
#include "core/storage/BinaryPersistentDataStorage.h"

#include "core/storage/BinarySerializer.h"

BinaryPersistentDataStorage::BinaryPersistentDataStorage(std::string path)
    : PersistentDataStorage(std::move(path), std::make_shared<BinarySerializer>())
{
}
