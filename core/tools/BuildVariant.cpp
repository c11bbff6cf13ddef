/*
 * Registers the fields of a build variant and of the parts it is made of, and resolves the
 * project-relative paths of its folders and files.
 */
#include "core/tools/BuildVariant.h"

#include "core/tools/BuildToolUtils.h"
#include "engine/content/TypeBuilder.h"

// Nothing is cached, so the result follows the current path and content root.
std::string FolderBuildCondition::FullPath() const
{
    return BuildToolUtils::FullPath(path);
}

std::string FileBuildCondition::FullPath() const
{
    return BuildToolUtils::FullPath(path);
}

void GameAnalyticBuildCondition::RegisterFields(engine::TypeBuilder<GameAnalyticBuildCondition>& t)
{
    t.Field("enabled", &GameAnalyticBuildCondition::enabled);
    t.Field("key", &GameAnalyticBuildCondition::key);
    t.Field("secret", &GameAnalyticBuildCondition::secret);
}

void FolderBuildCondition::RegisterFields(engine::TypeBuilder<FolderBuildCondition>& t)
{
    t.Field("path", &FolderBuildCondition::path);
    t.Field("include", &FolderBuildCondition::include);
}

void FileBuildCondition::RegisterFields(engine::TypeBuilder<FileBuildCondition>& t)
{
    t.Field("path", &FileBuildCondition::path);
    t.Field("include", &FileBuildCondition::include);
}

// Name() is only another way to read flag, so it has no entry of its own.
void BuildFlagBuildCondition::RegisterFields(engine::TypeBuilder<BuildFlagBuildCondition>& t)
{
    t.Field("include", &BuildFlagBuildCondition::include);
    t.Field("flag", &BuildFlagBuildCondition::flag);
}

// The parts are registered by their own types above. A new field of a folder, file or flag entry
// belongs in that type's registration, and only a new member of the variant itself belongs here.
void BuildVariant::RegisterFields(engine::TypeBuilder<BuildVariant>& t)
{
    t.Field("name", &BuildVariant::name);
    t.Field("gameAnalytics", &BuildVariant::gameAnalytics);
    t.Field("directories", &BuildVariant::directories);
    t.Field("files", &BuildVariant::files);
    t.Field("flags", &BuildVariant::flags);
}
