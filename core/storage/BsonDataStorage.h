#pragma once

#include "core/storage/AbstractDataStorage.h"

#include <memory>

/// The process-wide storage "data.bson" in the documents folder, created on first use.
class BsonDataStorage : public AbstractDataStorage
{
  public:
    static constexpr const char* FileName = "data.bson";

    explicit BsonDataStorage(std::string path);

    /// The process-wide instance.
    static BsonDataStorage& Instance();
    /// Drops the instance; the next use creates it anew (tests: a new process).
    static void ResetInstanceForTests();
};
