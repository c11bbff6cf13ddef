#pragma once

#include "core/storage/PersistentDataStorage.h"

/// A persistent storage written with the BSON serializer.
class BsonPersistentDataStorage : public PersistentDataStorage
{
  public:
    explicit BsonPersistentDataStorage(std::string path);
    /// The whole dictionary as indented JSON text with type names on every object.
    std::string Json() const;
};
