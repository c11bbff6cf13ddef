/*
 * Registers a ManualPose's single pose with the engine's type builder.
 */
#include "toolkit/modules/doll/ManualPose.h"

#include "engine/content/TypeBuilder.h"

namespace TamselExtra::Doll
{

void ManualPose::RegisterFields(engine::TypeBuilder<ManualPose>& t)
{
    t.Field("pose", &ManualPose::pose);
}

} // namespace TamselExtra::Doll
