#pragma once

#include "core/storage/AbstractDataStorage.h"

#include <memory>

/// The process-wide storage "data.dat" in the documents folder, created on first use.
class BinaryDataStorage : public AbstractDataStorage
{
  public:
    static constexpr const char* FileName = "data.dat";

    explicit BinaryDataStorage(std::string path);

    /// The process-wide instance.
    static BinaryDataStorage& Instance();
    /// Drops the instance; the next use creates it anew (tests: a new process).
    static void ResetInstanceForTests();
};
