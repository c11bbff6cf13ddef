#pragma once

#include "core/storage/PersistentDataStorage.h"

/// A persistent storage written with the runtime's binary object-graph format.
class BinaryPersistentDataStorage : public PersistentDataStorage
{
  public:
    explicit BinaryPersistentDataStorage(std::string path);
};
