#pragma once

#include "engine/content/JsonText.h"
#include "engine/core/Console.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/serialization/NrbfGraph.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "toolkit/collections/DataSerializable.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace TamselExtra
{

/// Keeps one object of a serializable type T (see DataSerializable) as a compact JSON file in the
/// persistent data folder: folder + "/" + the file name ("gameData.dat" when none is given). Every
/// operation opens, uses and closes its file; failures are logged and reported, never passed as success.
/// There is no editor mode: the runtime has no editor.
template <typename T> class DataSaver
{
  public:
    /// The separator between folder and file name ('/').
    static constexpr char PathSeparator = '/';

    /// Throws std::logic_error("Data type class must be Serializable.") when T lacks the mark.
    explicit DataSaver(std::string_view fileName = {})
    {
        if (!IsDataSerializable<T>::value)
            throw std::logic_error("Data type class must be Serializable.");
        filePath = GetDataPath(fileName);
    }

    /// The full path of the file.
    std::string filePath;

    /// The persistent data folder.
    static std::string GetDataFolder() { return engine::Application::PersistentDataPath(); }
    /// Folder + "/" + fileName, or "gameData.dat" when fileName is empty or only white space.
    static std::string GetDataPath(std::string_view fileName)
    {
        const bool blank = fileName.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
        return GetDataFolder() + PathSeparator +
               (blank ? std::string("gameData.dat") : std::string(fileName));
    }

    /// Writes the compact JSON form, replacing an earlier file; logs "Data saved at " + the path. A
    /// failed serialization or write logs the error, writes nothing and returns false.
    bool SaveData(const T& data) const
    {
        if constexpr (IsDataSerializable<T>::value)
        {
            std::string text, error;
            if (!engine::JsonText::Write(DataSerializable<T>::ToJson(data), text, &error))
            {
                engine::Console::LogError("Data could not be serialized for " + filePath + ": " + error);
                return false;
            }
            if (!engine::FileSystem::WriteTextFileAtomic(filePath, text, &error))
            {
                engine::Console::LogError("Data could not be written to " + filePath + ": " + error);
                return false;
            }
            engine::Console::Log("Data saved at " + filePath);
            return true;
        }
        return false;
    }

    /// The stored object; nothing (with "No file to load data") when there is no file, and nothing
    /// with an error line when the file is not a JSON form of T.
    std::optional<T> LoadData() const
    {
        if constexpr (IsDataSerializable<T>::value)
        {
            if (!engine::FileSystem::Exists(filePath))
            {
                engine::Console::Log("No file to load data");
                return std::nullopt;
            }
            std::string text, error;
            engine::Value json;
            if (!engine::FileSystem::ReadTextFile(filePath, text) ||
                !engine::JsonText::Parse(text, json, &error))
            {
                engine::Console::LogError("Data could not be read from " + filePath +
                                          (error.empty() ? "" : ": " + error));
                return std::nullopt;
            }
            std::optional<T> data = DataSerializable<T>::FromJson(json);
            if (!data)
            {
                engine::Console::LogError("Data in " + filePath + " does not fit its type");
                return std::nullopt;
            }
            engine::Console::Log("Data loaded from " + filePath);
            return data;
        }
        return std::nullopt;
    }

    /// Deletes the file when it exists; logs "Removed data at " + the path either way.
    void RemoveData() const
    {
        if (engine::FileSystem::Exists(filePath))
            engine::FileSystem::Remove(filePath);
        engine::Console::Log("Removed data at " + filePath);
    }

    /// The same JSON form on the same file, without the log lines of SaveData.
    bool JsonSerialize(const T& t) const
    {
        std::string text;
        return engine::JsonText::Write(DataSerializable<T>::ToJson(t), text) &&
               engine::FileSystem::WriteTextFileAtomic(filePath, text);
    }
    /// Nothing when the file is missing or does not hold T's JSON form.
    std::optional<T> JsonDeserialize() const
    {
        std::string text;
        engine::Value json;
        if (!engine::FileSystem::ReadTextFile(filePath, text) || !engine::JsonText::Parse(text, json))
            return std::nullopt;
        return DataSerializable<T>::FromJson(json);
    }

    /// The object graph in the NRBF format on the same file (T's mark must have the binary form).
    bool BinarySerialize(const T& t) const
    {
        if constexpr (HasNrbfForm<T>::value)
        {
            engine::NrbfGraph graph;
            graph.SetRoot(DataSerializable<T>::ToNrbf(t, graph));
            std::vector<uint8_t> bytes;
            std::string error;
            if (!engine::NrbfWriter::TryWrite(graph, bytes, &error) ||
                !engine::FileSystem::WriteFileAtomic(filePath, bytes, &error))
            {
                engine::Console::LogError("Binary data could not be written to " + filePath + ": " + error);
                return false;
            }
            return true;
        }
        engine::Console::LogError("Data type has no binary form");
        return false;
    }
    /// Nothing when the file is missing, unreadable, not T's graph, or holds no object. Only T's own
    /// classes are accepted by the reader.
    std::optional<T> BinaryDeserialize() const
    {
        if constexpr (HasNrbfForm<T>::value)
        {
            std::vector<uint8_t> bytes;
            if (!engine::FileSystem::ReadFile(filePath, bytes))
                return std::nullopt;
            engine::NrbfReadOptions options;
            options.allowedClasses = DataSerializable<T>::NrbfClasses();
            engine::NrbfGraph graph;
            std::string error;
            if (!engine::NrbfReader::TryRead(bytes, options, graph, &error))
            {
                engine::Console::LogError("Binary data in " + filePath + " could not be read: " + error);
                return std::nullopt;
            }
            if (graph.Root().IsNull())
                return std::nullopt;
            return DataSerializable<T>::FromNrbf(graph, graph.Root());
        }
        return std::nullopt;
    }
};

} // namespace TamselExtra
