#pragma once

#include "engine/platform/ApplicationInfo.h"

#include <string>

namespace craftball
{
/// The product facts of this build, handed to the engine through the run options.
engine::ApplicationInfo ProductInfo();
/// The file of the outside services' keys this build names.
std::string ServiceKeysFile();
} // namespace craftball
