#pragma once

#include <string>

namespace engine
{

/// The engine's key-value preference store. Each key holds one kind of value (int, float or
/// string); setting a key replaces its value and kind, and reading it as another kind answers the
/// caller's default. Values live in memory; Save writes them all to the file "preferences.json" of
/// the folder given to Load, atomically, so an interrupted save leaves the previous file whole.
/// Main thread, guarded anyway: ad network callbacks may touch it.
class Preferences
{
  public:
    /// Name of the store's file in its folder.
    static constexpr const char* FileName = "preferences.json";
    /// Suffix of the copy a corrupt file is moved to (next to it, "preferences.json.corrupt").
    static constexpr const char* CorruptSuffix = ".corrupt";

    /// Replaces the values in memory by those of "<folder>/preferences.json" and makes folder the
    /// one Save writes to. A missing file gives an empty store; an unreadable or corrupt one is logged
    /// as an error, moved aside to "preferences.json.corrupt" and gives an empty store; a bad entry
    /// in a good file is warned about and skipped. False when the file was there but not used whole.
    /// An empty folder means Application::PersistentDataPath().
    static bool Load(const std::string& folder);
    /// Writes every value to the file (creating the folder). Without an earlier Load the folder is
    /// Application::PersistentDataPath(). Logs and returns false when the write fails; the previous
    /// file then stays as it was.
    static bool Save();

    /// The int under key, or defaultValue when absent or of another kind.
    static int GetInt(const std::string& key, int defaultValue = 0);
    /// Stores an int under key (replacing any value and kind).
    static void SetInt(const std::string& key, int value);
    /// The float under key, or defaultValue when absent or of another kind. Read back bit-exact.
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    /// Stores a float under key (replacing any value and kind).
    static void SetFloat(const std::string& key, float value);
    /// The string under key, or defaultValue when absent or of another kind.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    /// Stores a string under key (replacing any value and kind). Text should be UTF-8; invalid
    /// sequences are written as U+FFFD.
    static void SetString(const std::string& key, const std::string& value);

    /// True when key holds a value of any kind.
    static bool HasKey(const std::string& key);
    /// Removes key and its value (nothing when absent).
    static void DeleteKey(const std::string& key);
    /// Removes every key (the file changes at the next Save).
    static void DeleteAll();

    /// Forgets every value and the folder of Load (tests); touches no file.
    static void ResetForTests();
};

} // namespace engine
