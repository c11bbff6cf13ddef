/*
 * Registers the configuration's fields and defines its static Instance, which starts empty.
 */
#include "core/tools/BuildConfiguration.h"

#include "engine/content/TypeBuilder.h"

engine::Ref<BuildConfiguration> BuildConfiguration::Instance;

void BuildConfiguration::BuildFlag::RegisterFields(engine::TypeBuilder<BuildFlag>& t)
{
    t.Field("enable", &BuildFlag::enable);
    t.Field("name", &BuildFlag::name);
}

// Platform and Instance are static and stay unregistered; the fields of a BuildFlag are registered
// separately above.
void BuildConfiguration::RegisterFields(engine::TypeBuilder<BuildConfiguration>& t)
{
    t.Field("variantsIOS", &BuildConfiguration::variantsIOS);
    t.Field("variantsAndroid", &BuildConfiguration::variantsAndroid);
    t.Field("conditions", &BuildConfiguration::conditions);
}
