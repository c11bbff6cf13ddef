#pragma once

#include "core/save/EventNumber.h"
#include "core/save/TrophyViewData.h"
#include "core/storage/RuntimeDictionary.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

class ITrophyShelf;

/// The older storage of trophies inside the game save.
using TrophyList = std::vector<TrophyViewData>;

/// The game save: a static key-value store kept in "GameData.data", plus one trophy file per level, both
/// in the runtime's binary object-graph format. Main thread only. Setting a value marks the save dirty;
/// changing an evented value in place does not.
class DataStoreAge
{
  public:
    /// A stored value: null, a bool, a float, a text, an evented value or the older trophy list. Reference
    /// kinds are shared: changes made through them are changes of the save.
    using Value = std::variant<std::monostate, bool, float, std::string, std::shared_ptr<EventNumber<bool>>,
                               std::shared_ptr<EventNumber<int>>, std::shared_ptr<EventNumber<int64_t>>,
                               std::shared_ptr<EventNumber<double>>, std::shared_ptr<TrophyList>>;

    /// The record of the game save file.
    class Data
    {
      public:
        RuntimeDictionary<Value> dict;
    };

    /// Key of the count of unlocked trophies, which loading the trophy files brings up to date.
    static constexpr const char* UnlockedTrophiesKey = "UnlockedTrophies";
    /// Name of the game save file in the persistent data folder.
    static constexpr const char* FileName = "GameData.data";
    /// Suffix of the temporary file a save writes before moving it over the file.
    static constexpr const char* TemporarySuffix = "-tmp";
    /// Suffix of the previous file while a save replaces it.
    static constexpr const char* BackupSuffix = "-bak";
    /// Suffix under which an unreadable file is kept aside.
    static constexpr const char* CorruptSuffix = ".corrupt";

    /// The value under the key (loading the save first). An absent key stores the default (marking the
    /// save dirty) and returns it; a value of another kind is logged and replaced by the default.
    template <typename T> static T GetData(const std::string& key, T defaultValue);
    /// Stores or replaces the value under the key and marks the save dirty (loading the save first).
    static void SetData(const std::string& key, Value data);

    /// Loads the game save once per process; later calls only warn.
    static void LoadData();
    /// Writes the whole save when it is dirty or when forced. Never throws; false when nothing could be
    /// written (logged; the save stays dirty for the next try). True also when nothing needed writing.
    static bool SaveData(bool forceSave);
    /// Loads every level's trophy file once the trophy shelf is there. False (nothing loaded, nothing
    /// marked loaded) while the main scene's shelf does not exist yet.
    static bool LoadTrophyData();
    /// Writes the record's trophy file at once. False when its level name cannot name a file or the write
    /// failed (logged).
    static bool SaveTrophyData(const TrophyViewData& record);
    /// The trophy of a level, or null (loading the trophy files first).
    static std::shared_ptr<TrophyViewData> GetTrophyViewData(const std::string& levelName);
    /// Keeps the record under its level name and writes its trophy file at once.
    static void SetTrophyData(const TrophyViewData& record);
    /// Deletes the save and every trophy file, forgets the loaded save and loads again.
    static void DeleteAll();

    /// The persistent data folder joined with "GameData.data".
    static std::string DataPath();
    /// The persistent data folder joined with "Trophy{0}Data.data".
    static std::string TrophyDataPath();
    /// The trophy file of a level name or position; empty when the text cannot name a file.
    static std::string TrophyFilePath(const std::string& name);
    /// True when the text may stand in a file name (no path separators, no "..", no control bytes).
    static bool IsSafeFileNamePart(const std::string& name);

    /// The dirty flag.
    static bool IsDataChanged();
    /// Sets the dirty flag (the pause handler does before its forced save).
    static void MarkDataChanged();
    /// True once the game save is in memory.
    static bool IsDataLoaded();
    /// True once the trophy files are in memory.
    static bool IsTrophyDataLoaded();
    /// The loaded save (loading it first).
    static const Data& CurrentData();

    /// Where the trophy loading finds the main scene's level list and shelf; the provider answers null
    /// while the scene's locator does not exist.
    static void SetTrophyShelf(std::function<ITrophyShelf*()> provider);
    /// The shelf the provider answers now, or null.
    static ITrophyShelf* TrophyShelf();

    /// Forgets everything in memory (tests: a new process).
    static void ResetForTests();

  private:
    static Value* FindLoaded(const std::string& key);
    static void ReportWrongKind(const std::string& key, const Value& found, const char* wanted);
    template <typename T> static const char* KindName();
};

template <typename T> const char* DataStoreAge::KindName()
{
    if constexpr (std::is_same_v<T, bool>)
        return "Boolean";
    else if constexpr (std::is_same_v<T, float>)
        return "Single";
    else if constexpr (std::is_same_v<T, std::string>)
        return "String";
    else if constexpr (std::is_same_v<T, std::shared_ptr<EventNumber<bool>>>)
        return "EventNumber<Boolean>";
    else if constexpr (std::is_same_v<T, std::shared_ptr<EventNumber<int>>>)
        return "EventNumber<Int32>";
    else if constexpr (std::is_same_v<T, std::shared_ptr<EventNumber<int64_t>>>)
        return "EventNumber<Int64>";
    else if constexpr (std::is_same_v<T, std::shared_ptr<EventNumber<double>>>)
        return "EventNumber<Double>";
    else if constexpr (std::is_same_v<T, std::shared_ptr<TrophyList>>)
        return "List<TrophyViewData>";
    else
        static_assert(sizeof(T) == 0, "not a kind the game save holds");
}

template <typename T> T DataStoreAge::GetData(const std::string& key, T defaultValue)
{
    if (Value* found = FindLoaded(key))
    {
        if (T* value = std::get_if<T>(found))
            return *value;
        // A stored null is an answer for reference kinds only.
        if constexpr (std::is_same_v<T, std::string>)
        {
            if (std::holds_alternative<std::monostate>(*found))
                return std::string();
        }
        else if constexpr (!std::is_same_v<T, bool> && !std::is_same_v<T, float>)
        {
            if (std::holds_alternative<std::monostate>(*found))
                return nullptr;
        }
        ReportWrongKind(key, *found, KindName<T>());
    }
    SetData(key, Value(defaultValue));
    return defaultValue;
}
