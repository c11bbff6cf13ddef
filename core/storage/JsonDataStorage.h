#pragma once

#include "core/storage/AbstractDataStorage.h"

#include <memory>

/// The process-wide storage "data.json" in the documents folder, created on first use.
class JsonDataStorage : public AbstractDataStorage
{
  public:
    static constexpr const char* FileName = "data.json";

    explicit JsonDataStorage(std::string path);

    /// The process-wide instance.
    static JsonDataStorage& Instance();
    /// Drops the instance; the next use creates it anew (tests: a new process).
    static void ResetInstanceForTests();
};
