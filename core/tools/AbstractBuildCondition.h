#pragma once

#include "engine/content/Asset.h"

#include <string>

namespace engine
{
template <typename T> class TypeBuilder;
}

/// Base of the build conditions authored as assets.
class AbstractBuildCondition : public engine::Asset
{
};

/// A build flag set (include) or cleared.
class BuildConditionBuildFlag : public AbstractBuildCondition
{
  public:
    /// True: the flag is set.
    bool include = false;
    /// The flag's name.
    std::string flag;

    static void RegisterFields(engine::TypeBuilder<BuildConditionBuildFlag>& t);
};

/// A folder switched on (include) or off.
class BuildConditionDirectory : public AbstractBuildCondition
{
  public:
    /// Path relative to the project folder.
    std::string path;
    /// True: the folder is part of the build.
    bool include = false;
    /// BuildToolUtils::FullPath(path).
    std::string FullPath() const;

    static void RegisterFields(engine::TypeBuilder<BuildConditionDirectory>& t);
};

/// A file switched on (include) or off.
class BuildConditionFile : public AbstractBuildCondition
{
  public:
    /// Path relative to the project folder.
    std::string path;
    /// True: the file is part of the build.
    bool include = false;
    /// BuildToolUtils::FullPath(path).
    std::string FullPath() const;

    static void RegisterFields(engine::TypeBuilder<BuildConditionFile>& t);
};

/// The game-analytics keys as an asset condition.
class BuildConditionGameAnalytics : public AbstractBuildCondition
{
  public:
    /// Service key.
    std::string key;
    /// Service secret.
    std::string secret;

    static void RegisterFields(engine::TypeBuilder<BuildConditionGameAnalytics>& t);
};

/// Empty base of scriptable conditions.
class ScriptableBuildCondition : public engine::Asset
{
};
