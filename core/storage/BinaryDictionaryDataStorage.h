#pragma once

#include "core/storage/BinarySerializer.h"
#include "core/storage/DictionaryDataStorage.h"

/// A dictionary storage in the runtime's binary object-graph format.
template <typename K, typename V> class BinaryDictionaryDataStorage : public DictionaryDataStorage<K, V>
{
  public:
    explicit BinaryDictionaryDataStorage(std::string path)
        : DictionaryDataStorage<K, V>(std::move(path), std::make_shared<BinarySerializer>())
    {
    }
};
