#pragma once

#include "engine/platform/ApplicationInfo.h"

namespace craftball
{
/// The product facts of this build, handed to the engine through the run options.
engine::ApplicationInfo ProductInfo();
} // namespace craftball
