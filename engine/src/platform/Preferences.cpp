/*
 * Keeps typed key-value settings in memory and stores them as one JSON file. Load replaces the
 * whole store from the file, getters and setters work on memory alone, and Save writes a snapshot
 * back to the folder Load used. Each entry carries its kind, and ParseEntry and ToJson are the two
 * sides of that format. One mutex guards the values and is held just for memory work, while a
 * second puts saves in order. Damaged content costs the entries it touches, or the whole file if
 * that cannot be parsed, and is logged.
 */
#include "engine/platform/Preferences.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <variant>

namespace engine
{
namespace
{
using Value = std::variant<int, float, std::string>;
using Json = nlohmann::json;

// Save is the one place that takes both locks, saveMutex first. Code that needs both must keep
// that order or risk a deadlock.
struct PreferencesState
{
    std::mutex mutex;
    // Keeps two saves from writing older values after newer ones.
    std::mutex saveMutex;
    std::map<std::string, Value> values;
    // Empty until Load sets it; Save then asks Application for the folder.
    std::string folder;
};

PreferencesState& State()
{
    static PreferencesState state;
    return state;
}

// Console lines are written after the store's lock is released: a console sink may read preferences.
struct PendingLog
{
    LogLevel level;
    std::string text;
};

void Flush(const std::vector<PendingLog>& lines)
{
    for (const PendingLog& line : lines)
        Console::Write(line.level, line.text);
}

// Reads one entry such as {"t": "int", "v": 5}. An empty result comes with a `reason` for the log,
// and Load then skips that entry alone.
std::optional<Value> ParseEntry(const Json& entry, std::string& reason)
{
    if (!entry.is_object())
    {
        reason = "not an object";
        return std::nullopt;
    }
    const auto kind = entry.find("t");
    const auto value = entry.find("v");
    if (kind == entry.end() || !kind->is_string() || value == entry.end())
    {
        reason = "needs a \"t\" text and a \"v\"";
        return std::nullopt;
    }
    const std::string& k = kind->get_ref<const std::string&>();
    if (k == "int")
    {
        if (value->is_number_integer())
        {
            // The parser holds whole numbers as unsigned when not negative and signed otherwise,
            // so each is range-checked in its own type. 2147483647 passes and 2147483648 is
            // refused instead of wrapping; 5.0 is not an integer to the parser and is refused too.
            if (value->is_number_unsigned())
            {
                const auto u = value->get<unsigned long long>();
                if (u <= static_cast<unsigned long long>(std::numeric_limits<int>::max()))
                    return Value(static_cast<int>(u));
            }
            else
            {
                const auto i = value->get<long long>();
                if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
                    return Value(static_cast<int>(i));
            }
        }
        reason = "int value is not a 32-bit integer";
        return std::nullopt;
    }
    if (k == "float")
    {
        // Text is the form ToJson writes for floats. A bare JSON number is accepted as well, so 2
        // loads as 2.0.
        if (value->is_string())
        {
            if (const auto f = ParseFloat(value->get_ref<const std::string&>()))
                return Value(*f);
        }
        else if (value->is_number())
        {
            return Value(value->get<float>());
        }
        reason = "float value is not a number text";
        return std::nullopt;
    }
    if (k == "string")
    {
        if (value->is_string())
            return Value(value->get<std::string>());
        reason = "string value is not a text";
        return std::nullopt;
    }
    reason = "unknown kind \"" + k + "\"";
    return std::nullopt;
}

// Must match what ParseEntry reads: a new kind needs a branch in both. The last branch takes
// whatever is neither int nor float to be a string, and std::get would throw for anything else.
Json ToJson(const std::map<std::string, Value>& values)
{
    Json root = Json::object();
    for (const auto& [key, value] : values)
    {
        if (const int* i = std::get_if<int>(&value))
            root[key] = {{"t", "int"}, {"v", *i}};
        else if (const float* f = std::get_if<float>(&value))
            root[key] = {{"t", "float"}, {"v", ToText(*f)}};
        else
            root[key] = {{"t", "string"}, {"v", std::get<std::string>(value)}};
    }
    return root;
}

// Kinds are not converted: GetInt on a key stored as a float returns the default, just as for a
// missing key.
template <typename T> T Get(const std::string& key, const T& defaultValue)
{
    PreferencesState& s = State();
    std::lock_guard lock(s.mutex);
    const auto it = s.values.find(key);
    if (it == s.values.end())
        return defaultValue;
    if (const T* value = std::get_if<T>(&it->second))
        return *value;
    return defaultValue;
}

// Replaces the old value whatever its kind, so SetFloat on an int key makes it a float key.
void Set(const std::string& key, Value value)
{
    PreferencesState& s = State();
    std::lock_guard lock(s.mutex);
    s.values[key] = std::move(value);
}
} // namespace

// Discards values set since the last Save. A missing file is a normal first start and gives an
// empty store and true. False means the file was unreadable or corrupt, or that at least one entry
// was skipped; the good entries are still loaded.
bool Preferences::Load(const std::string& folderOrEmpty)
{
    const std::string folder = folderOrEmpty.empty() ? Application::PersistentDataPath() : folderOrEmpty;
    const std::string path = FileSystem::Join(folder, FileName);
    std::vector<PendingLog> log;
    // Filled here and moved into the store in one step at the end, so other threads see the old
    // values or the new ones, not a mixture.
    std::map<std::string, Value> values;
    bool whole = true;

    std::string text;
    if (FileSystem::ReadTextFile(path, text))
    {
        // The last argument turns off exceptions, so a syntax error comes back as a discarded
        // value.
        Json root = Json::parse(text, nullptr, false);
        if (root.is_discarded() || !root.is_object())
        {
            whole = false;
            // Renaming keeps the damaged file for inspection, where the next Save would otherwise
            // overwrite it.
            const std::string aside = path + CorruptSuffix;
            std::string error;
            const char* reason = root.is_discarded() ? "not valid JSON" : "not a JSON object";
            if (FileSystem::Rename(path, aside, &error))
                log.push_back({LogLevel::Error, "[Preferences] Corrupt file " + path + " (" + reason +
                                                    "): moved aside to " + aside + ", starting empty"});
            else
                log.push_back({LogLevel::Error, "[Preferences] Corrupt file " + path + " (" + reason +
                                                    "), starting empty; keeping it aside failed: " + error});
        }
        else
        {
            for (const auto& [key, entry] : root.items())
            {
                std::string reason;
                if (auto value = ParseEntry(entry, reason))
                {
                    values.emplace(key, std::move(*value));
                }
                else
                {
                    whole = false;
                    log.push_back({LogLevel::Warning, "[Preferences] Skipping entry \"" + key + "\" of " +
                                                          path + ": " + reason});
                }
            }
        }
    }
    else if (FileSystem::Exists(path))
    {
        // The read failed although something exists at the path, so this is not the harmless
        // missing-file case.
        whole = false;
        log.push_back({LogLevel::Error, "[Preferences] Cannot read " + path + ", starting empty"});
    }

    {
        PreferencesState& s = State();
        std::lock_guard lock(s.mutex);
        s.values = std::move(values);
        s.folder = folder;
    }
    Flush(log);
    return whole;
}

// Copies the values under the lock and writes after releasing it, so getters and setters do not
// wait for the disk. A change made during the write waits for the next Save.
bool Preferences::Save()
{
    PreferencesState& s = State();
    std::lock_guard saveLock(s.saveMutex);
    Json root;
    std::string folder;
    {
        std::lock_guard lock(s.mutex);
        root = ToJson(s.values);
        folder = s.folder;
    }
    if (folder.empty())
        folder = Application::PersistentDataPath();

    std::string text;
    try
    {
        // dump throws when a key or text is not valid UTF-8. The second try replaces the bad bytes
        // so that everything else still gets saved; the values in memory keep their original
        // bytes.
        text = root.dump(2);
    }
    catch (const Json::type_error&)
    {
        Console::LogWarning(
            "[Preferences] A key or text is not valid UTF-8; written with replacement characters");
        text = root.dump(2, ' ', false, Json::error_handler_t::replace);
    }
    text += '\n';

    const std::string path = FileSystem::Join(folder, FileName);
    std::string error;
    // The folder may not exist yet. The test stops at the first failure, so `error` describes that
    // step.
    if (!FileSystem::CreateDirectories(folder, &error) ||
        !FileSystem::WriteTextFileAtomic(path, text, &error))
    {
        Console::LogError("[Preferences] Saving " + path + " failed: " + error);
        return false;
    }
    return true;
}

int Preferences::GetInt(const std::string& key, int defaultValue)
{
    return Get<int>(key, defaultValue);
}
void Preferences::SetInt(const std::string& key, int value)
{
    Set(key, value);
}
float Preferences::GetFloat(const std::string& key, float defaultValue)
{
    return Get<float>(key, defaultValue);
}
void Preferences::SetFloat(const std::string& key, float value)
{
    Set(key, value);
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue)
{
    return Get<std::string>(key, defaultValue);
}

void Preferences::SetString(const std::string& key, const std::string& value)
{
    Set(key, value);
}

// True for a key of any kind, so a getter of another kind may still return its default.
bool Preferences::HasKey(const std::string& key)
{
    PreferencesState& s = State();
    std::lock_guard lock(s.mutex);
    return s.values.count(key) != 0;
}

// An absent key is no error. The file keeps the key until the next Save, and the same holds for
// DeleteAll.
void Preferences::DeleteKey(const std::string& key)
{
    PreferencesState& s = State();
    std::lock_guard lock(s.mutex);
    s.values.erase(key);
}

void Preferences::DeleteAll()
{
    PreferencesState& s = State();
    std::lock_guard lock(s.mutex);
    s.values.clear();
}

// Clears the folder as well, so a Save without a Load does not write where an earlier test did.
// The file on disk is left alone.
void Preferences::ResetForTests()
{
    PreferencesState& s = State();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    s.folder.clear();
}

} // namespace engine
