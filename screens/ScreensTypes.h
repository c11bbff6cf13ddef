#pragma once

namespace screens
{
/// Registers the screens folder's content types.
void RegisterScreensTypes();
} // namespace screens
