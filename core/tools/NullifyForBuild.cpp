/*
 * Resolves one configured member and overwrites it with an empty value; without a target object it
 * does nothing.
 */
#include "core/tools/NullifyForBuild.h"

#include "engine/content/TypeBuilder.h"

void NullifyForBuild::PrepareForBuild()
{
    if (!target.target)
        return;
    target.Init();
    target.SetValue(engine::Value());
}

void NullifyForBuild::RegisterFields(engine::TypeBuilder<NullifyForBuild>& t)
{
    t.Field("target", &NullifyForBuild::target);
}
