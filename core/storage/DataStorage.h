#pragma once

#include "core/storage/ISerializer.h"
#include "core/storage/StorageValue.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/platform/FileSystem.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

/// The name a storage's object type has in log lines.
template <typename T> struct DataStorageTypeName;
template <> struct DataStorageTypeName<StorageDictionary>
{
    static constexpr const char* Name = "Dictionary`2";
};

/// One object of type T kept in one file, saved through a temporary file ("-tmp") with the previous file
/// held as a backup ("-bak") until the new one is in place. Main thread only.
template <typename T> class DataStorage
{
  public:
    /// Keeps a copy of the path and the serializer, then loads at once.
    DataStorage(std::string path, std::shared_ptr<ISerializer> serializer)
        : serializer(std::move(serializer)), m_path(std::move(path))
    {
        Load();
    }
    virtual ~DataStorage() = default;
    DataStorage(const DataStorage&) = delete;
    DataStorage& operator=(const DataStorage&) = delete;

    /// The object (never null after construction).
    T& Data() { return *data; }
    const T& Data() const { return *data; }
    /// The path given at construction.
    const std::string& Path() const { return m_path; }

    /// Reads the file: a lone backup is moved back first; a missing, damaged or foreign file gives a new
    /// empty object (the damage logged).
    void Load()
    {
        data.reset();
        const std::string backup = BackupPath(m_path);
        if (engine::FileSystem::Exists(backup) && !engine::FileSystem::Exists(m_path))
        {
            engine::Console::LogError(engine::Format("[DataStorage] Recover {0} from {1}", m_path, backup));
            engine::FileSystem::Rename(backup, m_path);
        }
        if (engine::FileSystem::Exists(m_path))
        {
            try
            {
                std::vector<uint8_t> bytes;
                if (!engine::FileSystem::ReadFile(m_path, bytes))
                    throw std::runtime_error("the file cannot be read");
                std::any result = serializer->Deserialize(bytes);
                if (T* object = std::any_cast<T>(&result))
                    data = std::make_shared<T>(std::move(*object));
            }
            catch (const std::exception& e)
            {
                engine::Console::LogError(
                    engine::Format("[DataStorage] Exception deserialize {0} as {1}: {2} {3}", m_path,
                                   DataStorageTypeName<T>::Name, e.what(), Trace()));
            }
        }
        if (!data)
            data = std::make_shared<T>();
    }

    /// Save(Path()).
    virtual bool Save() { return Save(m_path); }
    /// Writes the object to the path. False (logged) when a step failed; the previous content then stays
    /// at the path or, when it was already moved, as its backup, which the next load moves back.
    bool Save(const std::string& path)
    {
        const std::string backup = BackupPath(path);
        const std::string temporary = path + "-tmp";
        try
        {
            std::string error;
            if (engine::FileSystem::Exists(path))
            {
                engine::FileSystem::Remove(backup);
                if (!engine::FileSystem::Rename(path, backup, &error))
                    throw std::runtime_error(error);
            }
            std::vector<uint8_t> bytes;
            serializer->Serialize(std::any(static_cast<const T*>(data.get())), bytes);
            if (!engine::FileSystem::WriteFileAtomic(temporary, bytes, &error) ||
                !engine::FileSystem::Rename(temporary, path, &error))
                throw std::runtime_error(error);
            engine::FileSystem::Remove(backup);
            return true;
        }
        catch (const std::exception& e)
        {
            engine::Console::LogError(
                engine::Format("[DataStorage] Saving {0} error {1} {2}", path, e.what(), Trace()));
            return false;
        }
    }
    /// Makes `newData` the object and saves it; a null one is refused ("Cannot save NULL to " + path).
    bool Save(std::shared_ptr<T> newData)
    {
        if (!newData)
        {
            engine::Console::LogError("Cannot save NULL to " + m_path);
            return false;
        }
        data = std::move(newData);
        return Save(m_path);
    }

    /// path + "-bak".
    static std::string BackupPath(const std::string& path) { return path + "-bak"; }

    /// Does nothing in the base.
    virtual void Clear() {}

  protected:
    std::shared_ptr<T> data;
    std::shared_ptr<ISerializer> serializer;

  private:
    // No stack traces in this runtime: the trace part names where the error was caught.
    static std::string Trace() { return "at DataStorage"; }

    std::string m_path;
};
