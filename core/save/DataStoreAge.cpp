/*
 * Keeps the game save and the trophy records in file-wide state and moves them between memory and
 * disk. The save is loaded on first need; SetData marks it dirty and SaveData clears the mark once
 * the file is written. Loading falls back from the save to its backup and then to defaults, and
 * may hold all writes for the run to protect a file it could not read. Trophies need a shelf
 * provider before they can load, and each is written to its own file at once, without the dirty
 * flag.
 */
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
#include <new>
#include <optional>

using engine::Console;
using engine::FileSystem;
using engine::Format;

namespace
{

// Empty means not loaded yet; a save without entries is still an engaged value. The same holds for
// the trophies below.
std::optional<DataStoreAge::Data> s_currentData;
std::optional<RuntimeDictionary<std::shared_ptr<TrophyViewData>>> s_trophyData;
bool s_dataChanged = false;
std::function<ITrophyShelf*()> s_shelfProvider;

constexpr const char* kTrophyPrefix = "trophy_";
constexpr const char* kAlreadyLoaded = "Data Loaded Don't need load more time!";

const char* ValueKindName(const DataStoreAge::Value& value)
{
    // Indexed by the variant's index, so the order must match the alternatives of
    // DataStoreAge::Value.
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

// Why the save is not written this run (empty: it is): a stored file we could not read or keep aside.
std::string s_writesHeld;
// Saving is retried while the data is dirty, so this limits the error about held writes to one per
// hold.
bool s_heldReported = false;

// The kind of failure decides what LoadData does: a damaged file is moved aside and the next
// candidate tried, an unreadable one stops the search.
enum class LoadResult
{
    Read,
    // The bytes could not be had (permission, an I/O error): no sign of damage, the file stays.
    Unreadable,
    // The bytes do not decode: damage.
    Damaged
};

// Reads and decodes one save file; the reason of a failure in `error`.
LoadResult TryLoadFile(const std::string& path, DataStoreAge::Data& out, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (!FileSystem::ReadFile(path, bytes, &error))
        return LoadResult::Unreadable;
    try
    {
        return SaveFormat::TryReadData(bytes, out, &error) ? LoadResult::Read : LoadResult::Damaged;
    }
    catch (const std::bad_alloc&)
    {
        // The reader's budgets should make this unreachable; a file that gets here is still damage.
        error = "out of memory while decoding";
        return LoadResult::Damaged;
    }
}

// Moves a damaged file to the first free "<path>.corrupt", "<path>.corrupt-2", ... name, so no earlier
// copy is written over. The name it took, or empty (the reason in `error`).
std::string KeepAside(const std::string& path, std::string& error)
{
    std::string aside = path + DataStoreAge::CorruptSuffix;
    // Tries the plain suffix, then "-2" up to "-10000", and gives up when all are taken.
    for (int n = 2; FileSystem::Exists(aside); ++n)
    {
        if (n > 10000)
        {
            error = "no free name beside it";
            return std::string();
        }
        aside = path + DataStoreAge::CorruptSuffix + "-" + std::to_string(n);
    }
    if (!FileSystem::Rename(path, aside, &error))
        return std::string();
    return aside;
}

// SaveData refuses to write while the reason is non-empty. Clearing the reported flag lets the new
// reason be logged once.
void HoldWrites(const std::string& path, const std::string& why)
{
    s_writesHeld = Format("{0} is still on disk and could not be read ({1})", path, why);
    s_heldReported = false;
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

// The "{0}" stays in the returned text as a placeholder: TrophyFilePath fills it with a level id,
// LoadTrophyData also with a list position.
std::string DataStoreAge::TrophyDataPath()
{
    return FileSystem::Join(engine::Application::PersistentDataPath(), "Trophy{0}Data.data");
}

// Keeps a level id from changing the folder of the path it is put into. Two dots in a row are
// refused anywhere, so "a..b" fails too.
bool DataStoreAge::IsSafeFileNamePart(const std::string& name)
{
    if (name.empty() || name == "." || name == ".." || name.find("..") != std::string::npos)
        return false;
    // Unsigned, so bytes of 0x80 and above, as in UTF-8 names, pass the control character test
    // instead of turning negative.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
    return true;
}

// An empty result means the name was refused; callers must test for it before touching the disk.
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
    // LoadData fills the optional on each path by which it returns, falling back to defaults, so
    // there is a value here.
    return *s_currentData;
}

// The pointer leads into the stored dictionary, not to a copy. The lookup does not mark the save
// dirty; SetData does.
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

// Marks the save dirty even when the new value equals the old one. Loading first matters: an entry
// set before it would otherwise have no dictionary to go into.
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
    // Comes before the existence test, so a save brought back here is found by it.
    if (const std::string from = SaveFile::Recover(path); !from.empty())
        Console::LogError(Format("[DataStoreAge] Recover {0} from {1}", path, from));
    if (!FileSystem::Exists(path))
    {
        // No file at all is a normal first start: defaults, with writes not held.
        s_currentData.emplace();
        return;
    }
    // The save, then its backup: a damaged one is kept aside and the next tried; one that cannot be
    // read at all stays where it is and holds every write of this run, so nothing stored is replaced.
    for (const std::string& candidate : {path, SaveFile::BackupPath(path)})
    {
        // The save itself is known to exist; a missing backup ends the search and leaves the
        // defaults.
        if (candidate != path && !FileSystem::Exists(candidate))
            break;
        // Fresh for each candidate, so nothing half decoded from a damaged save mixes with the
        // backup.
        Data data;
        std::string error;
        const LoadResult result = TryLoadFile(candidate, data, error);
        if (result == LoadResult::Read)
        {
            // The backup becomes the save again, so the next save's protocol starts from a whole file.
            if (candidate != path)
                FileSystem::Rename(candidate, path);
            s_currentData = std::move(data);
            Console::Log("Loaded Data:" + candidate);
            return;
        }
        // This also skips the backup: the run uses defaults, and the hold keeps them from
        // replacing the file.
        if (result == LoadResult::Unreadable)
        {
            Console::LogError(Format("[DataStoreAge] Cannot open {0} ({1}); left in place, this run starts "
                                     "from defaults and does not save",
                                     candidate, error));
            HoldWrites(candidate, error);
            break;
        }
        std::string moveError;
        // Once moved, the damaged file no longer stands in the way of a new save, so writes need
        // not be held.
        const std::string aside = KeepAside(candidate, moveError);
        if (aside.empty())
        {
            Console::LogError(Format("[DataStoreAge] Cannot read {0} ({1}) nor move it aside ({2}); this run "
                                     "does not save",
                                     candidate, error, moveError));
            HoldWrites(candidate, moveError);
            break;
        }
        Console::LogError(
            Format("[DataStoreAge] Cannot read {0} ({1}); kept as {2}", candidate, error, aside));
    }
    // Reached when no candidate could be used. If the damaged ones were all moved aside, these
    // defaults can be saved as usual.
    s_currentData.emplace();
    Console::Log("Loaded Default Data!");
}

// True means nothing is left to write, which includes a clean save without force. On false the
// dirty flag keeps its value, so a dirty save can be tried again.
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
        // Must come before the test below, since this load may itself place the hold.
        if (!s_currentData)
            LoadData();
        if (!s_writesHeld.empty())
        {
            if (!s_heldReported)
                Console::LogError(Format("[DataStoreAge] Not saving {0}: {1}", path, s_writesHeld));
            s_heldReported = true;
            return false;
        }
        std::vector<uint8_t> bytes;
        std::string error;
        // The bytes are complete in memory before the file is touched; if encoding fails,
        // SaveFile::Write is not called.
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

// The provider is asked on each call and its answer is not kept, so a shelf that appears later is
// found.
ITrophyShelf* DataStoreAge::TrophyShelf()
{
    return s_shelfProvider ? s_shelfProvider() : nullptr;
}

// False means only that no shelf exists yet, and the call can be repeated. Trophy files that fail
// to decode are logged and skipped, and the result is still true.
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
    // Set only once a shelf is at hand; earlier, a failed attempt would count as loaded and block
    // the next one.
    s_trophyData.emplace();
    const int count = shelf->LevelCount();
    for (int i = 0; i < count; ++i)
    {
        const std::string levelId = shelf->LevelId(i);
        // An older file is named by its level's position in the level list, so it belongs to that level,
        // whatever slot of the room happens to sit at the same position.
        const std::string name = levelId;
        // For the level at position 3 this is "Trophy3Data.data".
        const std::string olderPath = Format(TrophyDataPath(), i);
        const std::string currentPath = TrophyFilePath(levelId);
        if (!currentPath.empty())
            SaveFile::Recover(currentPath);
        const bool olderExists = FileSystem::Exists(olderPath);
        const bool currentExists = !currentPath.empty() && FileSystem::Exists(currentPath);
        if (!olderExists && !currentExists)
            continue;

        TrophyViewData record;
        std::string readPath;
        std::string error;
        // The older file is read first and wins if both decode. If it fails, the current file is
        // tried and the older one stays on disk.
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
        }
        // The level's id replaces whatever name the file held, because SaveTrophyData builds the
        // path from this field.
        record.levelName = name;

        // A record the shelf does not recognise is not kept, and the file it came from is deleted.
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
    // The counter is set from the records just kept, overriding any number stored in the save.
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

// Null means either no shelf yet or no record for the level. The record is shared with the store,
// so a change to it is seen by other holders but needs SaveTrophyData to reach the disk.
std::shared_ptr<TrophyViewData> DataStoreAge::GetTrophyViewData(const std::string& levelName)
{
    if (!s_trophyData && !LoadTrophyData())
        return nullptr;
    const auto* found = s_trophyData->Find(kTrophyPrefix + levelName);
    return found ? *found : nullptr;
}

void DataStoreAge::SetTrophyData(const TrophyViewData& record)
{
    // Load the stored trophies first, so this record replaces the one from disk and not the other
    // way round.
    if (!s_trophyData)
        LoadTrophyData();
    // Without the shelf the file is still written; the trophy loading reads it back later.
    if (s_trophyData)
        s_trophyData->Set(kTrophyPrefix + record.levelName, std::make_shared<TrophyViewData>(record));
    SaveTrophyData(record);
}

// Looks at the folder's direct entries only and matches by ending, so trophy files go as well,
// while copies kept aside under a corrupt suffix stay.
void DataStoreAge::DeleteAll()
{
    const std::string folder = engine::Application::PersistentDataPath();
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    {
        const std::string name = entry.path().filename().string();
        const auto endsWith = [&](const std::string& suffix)
        {
            // The size test must come first, or the unsigned subtraction would wrap for names
            // shorter than the suffix.
            return name.size() >= suffix.size() &&
                   name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
        };
        // The save's companions go too, or a leftover backup would bring the deleted save back.
        if (entry.is_regular_file(ec) &&
            (endsWith(".data") || endsWith(std::string(".data") + BackupSuffix) ||
             endsWith(std::string(".data") + TemporarySuffix)))
            FileSystem::Remove(entry.path().string());
    }
    // Without this reset LoadData would just warn that data is loaded and keep the old values.
    s_currentData.reset();
    s_writesHeld.clear();
    Console::LogWarning("Deleted Data:" + DataPath());
    LoadData();
}

// Clears memory only; files on disk stay, and the shelf provider has to be set again.
void DataStoreAge::ResetForTests()
{
    s_currentData.reset();
    s_trophyData.reset();
    s_dataChanged = false;
    s_shelfProvider = nullptr;
    s_writesHeld.clear();
    s_heldReported = false;
}
