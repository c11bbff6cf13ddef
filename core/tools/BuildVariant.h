#pragma once

#include <string>
#include <vector>

namespace engine
{
template <typename T> class TypeBuilder;
}

/// Per-variant keys of the game-analytics service.
struct GameAnalyticBuildCondition
{
    /// The variant uses the service.
    bool enabled = false;
    /// Service key.
    std::string key;
    /// Service secret.
    std::string secret;

    static void RegisterFields(engine::TypeBuilder<GameAnalyticBuildCondition>& t);
};

/// A folder switched on (include) or off for a variant; the path is relative to the project folder.
struct FolderBuildCondition
{
    /// Path relative to the project folder.
    std::string path;
    /// True: the folder is part of the build.
    bool include = false;
    /// BuildToolUtils::FullPath(path).
    std::string FullPath() const;

    static void RegisterFields(engine::TypeBuilder<FolderBuildCondition>& t);
};

/// A file switched on (include) or off for a variant; the path is relative to the project folder.
struct FileBuildCondition
{
    /// Path relative to the project folder.
    std::string path;
    /// True: the file is part of the build.
    bool include = false;
    /// BuildToolUtils::FullPath(path).
    std::string FullPath() const;

    static void RegisterFields(engine::TypeBuilder<FileBuildCondition>& t);
};

/// A build flag set (include) or cleared for a variant.
struct BuildFlagBuildCondition
{
    /// True: the flag is set.
    bool include = false;
    /// The flag's name.
    std::string flag;
    /// flag.
    const std::string& Name() const { return flag; }

    static void RegisterFields(engine::TypeBuilder<BuildFlagBuildCondition>& t);
};

/// One build variant: its name, analytics keys, and the folders, files and flags it switches.
struct BuildVariant
{
    /// Variant name.
    std::string name;
    /// Game-analytics keys of the variant.
    GameAnalyticBuildCondition gameAnalytics;
    /// Folders switched for the variant.
    std::vector<FolderBuildCondition> directories;
    /// Files switched for the variant.
    std::vector<FileBuildCondition> files;
    /// Flags switched for the variant.
    std::vector<BuildFlagBuildCondition> flags;

    static void RegisterFields(engine::TypeBuilder<BuildVariant>& t);
};
