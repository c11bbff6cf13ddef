#pragma once

#include "engine/platform/ApplicationEnvironment.h"

namespace engine
{

/// The facts of a run for the logged-in user: XDG folders and the locale of the process environment.
/// Shared by the desktop and headless backends, which differ only in the platform they report.
ApplicationEnvironment UserEnvironment(RuntimePlatform platform, const std::string& folderName);

} // namespace engine
