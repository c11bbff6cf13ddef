#pragma once

#include "core/storage/BinaryPersistentDataStorage.h"

#include <memory>

/// The process-wide storage "settings.dat" in the documents folder, created on first use.
class SettingsDataStorage : public BinaryPersistentDataStorage
{
  public:
    static constexpr const char* FileName = "settings.dat";

    explicit SettingsDataStorage(std::string path);

    /// The process-wide instance.
    static SettingsDataStorage& Instance();
    /// Drops the instance; the next use creates it anew (tests: a new process).
    static void ResetInstanceForTests();
};
