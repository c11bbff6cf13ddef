#include "core/save/DataStoreAge.h"

#include "core/save/ITrophyShelf.h"
#include "core/save/SaveFile.h"
#include "core/save/SaveFormat.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"

#include <exception>
#include <filesystem>
#include <optional>

using engine::Console;
using engine::FileSystem;
using engine::Format;

namespace
{

std::optional<DataStoreAge::Data> s_currentData;
std::optional<RuntimeDictionary<std::shared_ptr<TrophyViewData>>> s_trophyData;
bool s_dataChanged = false;
std::function<ITrophyShelf*()> s_shelfProvider;

constexpr const char* kTrophyPrefix = "trophy_";
constexpr const char* kAlreadyLoaded = "Data Loaded Don't need load more time!";

const char* ValueKindName(const DataStoreAge::Value& value)
{
    static const char* const names[] = {"null",
                                        "Boolean",
                                        "Single",
                                        "String",
                                        "EventNumber<Boolean>",
                                        "EventNumber<Int32>",
                                        "EventNumber<Int64>",
                                        "EventNumber<Double>",
                                        "List<TrophyViewData>"};
    return names[value.index()];
}

// Reads and decodes one save file; the reason of a failure in `error`.
bool TryLoadFile(const std::string& path, DataStoreAge::Data& out, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (!FileSystem::ReadFile(path, bytes))
    {
        error = "the file cannot be read";
        return false;
    }
    return SaveFormat::TryReadData(bytes, out, &error);
}

bool TryLoadTrophy(const std::string& path, TrophyViewData& out, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (!FileSystem::ReadFile(path, bytes))
    {
        error = "the file cannot be read";
        return false;
    }
    return SaveFormat::TryReadTrophy(bytes, out, &error);
}

} // namespace

std::string DataStoreAge::DataPath()
{
    return FileSystem::Join(engine::Application::PersistentDataPath(), FileName);
}

std::string DataStoreAge::TrophyDataPath()
{
    return FileSystem::Join(engine::Application::PersistentDataPath(), "Trophy{0}Data.data");
}

bool DataStoreAge::IsSafeFileNamePart(const std::string& name)
{
    if (name.empty() || name == "." || name == ".." || name.find("..") != std::string::npos)
        return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
    return true;
}

std::string DataStoreAge::TrophyFilePath(const std::string& name)
{
    if (!IsSafeFileNamePart(name))
    {
        Console::LogError(Format("[DataStoreAge] The level id \"{0}\" cannot name a trophy file", name));
        return std::string();
    }
    return Format(TrophyDataPath(), name);
}

bool DataStoreAge::IsDataChanged()
{
    return s_dataChanged;
}

void DataStoreAge::MarkDataChanged()
{
    s_dataChanged = true;
}

bool DataStoreAge::IsDataLoaded()
{
    return s_currentData.has_value();
}

bool DataStoreAge::IsTrophyDataLoaded()
{
    return s_trophyData.has_value();
}

const DataStoreAge::Data& DataStoreAge::CurrentData()
{
    if (!s_currentData)
        LoadData();
    return *s_currentData;
}

DataStoreAge::Value* DataStoreAge::FindLoaded(const std::string& key)
{
    if (!s_currentData)
        LoadData();
    return s_currentData->dict.Find(key);
}

void DataStoreAge::ReportWrongKind(const std::string& key, const Value& found, const char* wanted)
{
    Console::LogError(Format("[DataStoreAge] {0} holds a {1}, not a {2}: replaced by the default", key,
                             ValueKindName(found), wanted));
}

void DataStoreAge::SetData(const std::string& key, Value data)
{
    if (!s_currentData)
        LoadData();
    s_currentData->dict.Set(key, std::move(data));
    s_dataChanged = true;
}

void DataStoreAge::LoadData()
{
    if (s_currentData)
    {
        Console::LogWarning(kAlreadyLoaded);
        return;
    }
    const std::string path = DataPath();
    if (SaveFile::RecoverBackup(path))
        Console::LogError(Format("[DataStoreAge] Recover {0} from {1}", path, SaveFile::BackupPath(path)));
    if (!FileSystem::Exists(path))
    {
        s_currentData.emplace();
        return;
    }
    Data data;
    std::string error;
    if (TryLoadFile(path, data, error))
    {
        s_currentData = std::move(data);
        Console::Log("Loaded Data:" + path);
        return;
    }
    // Keep the damaged file for a later look instead of letting the next save write over it.
    const std::string aside = path + CorruptSuffix;
    Console::LogError(Format("[DataStoreAge] Cannot read {0} ({1}); kept as {2}", path, error, aside));
    if (!FileSystem::Rename(path, aside))
        Console::LogError(Format("[DataStoreAge] Cannot move {0} to {1}", path, aside));
    const std::string backup = SaveFile::BackupPath(path);
    if (FileSystem::Exists(backup))
    {
        std::string backupError;
        if (TryLoadFile(backup, data, backupError))
        {
            // The backup becomes the save again, so the next save's protocol starts from a whole file.
            FileSystem::Rename(backup, path);
            s_currentData = std::move(data);
            Console::Log("Loaded Data:" + backup);
            return;
        }
        Console::LogError(Format("[DataStoreAge] Cannot read {0} ({1})", backup, backupError));
    }
    s_currentData.emplace();
    Console::Log("Loaded Default Data!");
}

bool DataStoreAge::SaveData(bool forceSave)
{
    if (!s_dataChanged && !forceSave)
    {
        Console::Log("Nothing Data Change! Not Save!");
        return true;
    }
    const std::string path = DataPath();
    try
    {
        if (!s_currentData)
            LoadData();
        std::vector<uint8_t> bytes;
        std::string error;
        if (!SaveFormat::TryWriteData(*s_currentData, bytes, &error) || !SaveFile::Write(path, bytes, error))
        {
            Console::LogError(Format("[DataStoreAge] Saving {0} error {1}", path, error));
            return false;
        }
    }
    catch (const std::exception& e)
    {
        Console::LogError(Format("[DataStoreAge] Saving {0} error {1}", path, e.what()));
        return false;
    }
    s_dataChanged = false;
    Console::Log("Saved Data:" + path);
    return true;
}

void DataStoreAge::SetTrophyShelf(std::function<ITrophyShelf*()> provider)
{
    s_shelfProvider = std::move(provider);
}

ITrophyShelf* DataStoreAge::TrophyShelf()
{
    return s_shelfProvider ? s_shelfProvider() : nullptr;
}

bool DataStoreAge::LoadTrophyData()
{
    if (s_trophyData)
    {
        Console::LogWarning(kAlreadyLoaded);
        return true;
    }
    ITrophyShelf* shelf = TrophyShelf();
    if (!shelf)
        return false;
    s_trophyData.emplace();
    const int count = shelf->LevelCount();
    for (int i = 0; i < count; ++i)
    {
        std::string name = shelf->GetNameById(i);
        const std::string levelId = shelf->LevelId(i);
        const std::string olderPath = Format(TrophyDataPath(), i);
        const std::string currentPath = TrophyFilePath(levelId);
        const bool olderExists = FileSystem::Exists(olderPath);
        const bool currentExists = !currentPath.empty() && FileSystem::Exists(currentPath);
        if (!olderExists && !currentExists)
            continue;

        TrophyViewData record;
        std::string readPath;
        std::string error;
        if (olderExists && TryLoadTrophy(olderPath, record, error))
            readPath = olderPath;
        else
        {
            if (olderExists)
                Console::LogError(Format("[DataStoreAge] Cannot read trophy {0} ({1})", olderPath, error));
            if (!currentExists)
                continue;
            if (!TryLoadTrophy(currentPath, record, error))
            {
                Console::LogError(Format("[DataStoreAge] Cannot read trophy {0} ({1})", currentPath, error));
                continue;
            }
            readPath = currentPath;
            name = levelId;
        }
        record.levelName = name;

        if (shelf->IsTrophyExist(record))
        {
            // The record reaches its new file before the old one goes, so a failed write loses nothing.
            if (readPath != currentPath && readPath != TrophyFilePath(name))
            {
                if (SaveTrophyData(record))
                    FileSystem::Remove(readPath);
            }
            s_trophyData->Set(kTrophyPrefix + name, std::make_shared<TrophyViewData>(record));
        }
        else
            FileSystem::Remove(readPath);
        Console::Log("Loaded Data:" + name);
    }
    GetData(UnlockedTrophiesKey, std::make_shared<EventNumber<int>>(0))
        ->SetValue(static_cast<int>(s_trophyData->Count()));
    return true;
}

bool DataStoreAge::SaveTrophyData(const TrophyViewData& record)
{
    const std::string path = TrophyFilePath(record.levelName);
    if (path.empty())
        return false;
    try
    {
        std::vector<uint8_t> bytes;
        std::string error;
        if (!SaveFormat::TryWriteTrophy(record, bytes, &error) || !SaveFile::Write(path, bytes, error))
        {
            Console::LogError(Format("[DataStoreAge] Saving {0} error {1}", path, error));
            return false;
        }
    }
    catch (const std::exception& e)
    {
        Console::LogError(Format("[DataStoreAge] Saving {0} error {1}", path, e.what()));
        return false;
    }
    Console::Log("Saved Data:" + path);
    return true;
}

std::shared_ptr<TrophyViewData> DataStoreAge::GetTrophyViewData(const std::string& levelName)
{
    if (!s_trophyData && !LoadTrophyData())
        return nullptr;
    const auto* found = s_trophyData->Find(kTrophyPrefix + levelName);
    return found ? *found : nullptr;
}

void DataStoreAge::SetTrophyData(const TrophyViewData& record)
{
    if (!s_trophyData)
        LoadTrophyData();
    // Without the shelf the file is still written; the trophy loading reads it back later.
    if (s_trophyData)
        s_trophyData->Set(kTrophyPrefix + record.levelName, std::make_shared<TrophyViewData>(record));
    SaveTrophyData(record);
}

void DataStoreAge::DeleteAll()
{
    const std::string folder = engine::Application::PersistentDataPath();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    {
        const std::string name = entry.path().filename().string();
        const auto endsWith = [&](const std::string& suffix) {
            return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
        };
        // The save's companions go too, or a leftover backup would bring the deleted save back.
        if (entry.is_regular_file(ec) && (endsWith(".data") || endsWith(std::string(".data") + BackupSuffix) ||
                                          endsWith(std::string(".data") + TemporarySuffix)))
            FileSystem::Remove(entry.path().string());
    }
    s_currentData.reset();
    Console::LogWarning("Deleted Data:" + DataPath());
    LoadData();
}

void DataStoreAge::ResetForTests()
{
    s_currentData.reset();
    s_trophyData.reset();
    s_dataChanged = false;
    s_shelfProvider = nullptr;
}
