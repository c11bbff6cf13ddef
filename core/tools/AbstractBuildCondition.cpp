/*
 * Ties the fields of the build-condition assets to the names the type builder knows them by, and
 * resolves project-relative paths.
 */
#include "core/tools/AbstractBuildCondition.h"

#include "core/tools/BuildToolUtils.h"
#include "engine/content/TypeBuilder.h"

// Worked out anew on each call, so a changed path takes effect at once.
std::string BuildConditionDirectory::FullPath() const
{
    return BuildToolUtils::FullPath(path);
}

std::string BuildConditionFile::FullPath() const
{
    return BuildToolUtils::FullPath(path);
}

// The quoted names are independent of the members: renaming a member leaves its registered name as
// it was.
void BuildConditionBuildFlag::RegisterFields(engine::TypeBuilder<BuildConditionBuildFlag>& t)
{
    t.Field("include", &BuildConditionBuildFlag::include);
    t.Field("flag", &BuildConditionBuildFlag::flag);
}

void BuildConditionDirectory::RegisterFields(engine::TypeBuilder<BuildConditionDirectory>& t)
{
    t.Field("path", &BuildConditionDirectory::path);
    t.Field("include", &BuildConditionDirectory::include);
}

void BuildConditionFile::RegisterFields(engine::TypeBuilder<BuildConditionFile>& t)
{
    t.Field("path", &BuildConditionFile::path);
    t.Field("include", &BuildConditionFile::include);
}

void BuildConditionGameAnalytics::RegisterFields(engine::TypeBuilder<BuildConditionGameAnalytics>& t)
{
    t.Field("key", &BuildConditionGameAnalytics::key);
    t.Field("secret", &BuildConditionGameAnalytics::secret);
}
