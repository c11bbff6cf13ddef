#pragma once

#include "core/storage/PersistentDataStorage.h"

/// A persistent storage written with the JSON serializer.
class JsonPersistentDataStorage : public PersistentDataStorage
{
  public:
    explicit JsonPersistentDataStorage(std::string path);
    /// The whole dictionary as indented JSON text with type names on every object.
    std::string Json() const;
};
