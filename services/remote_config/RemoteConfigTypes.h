#pragma once

namespace services
{
/// Registers the remote-configuration module's content types.
void RegisterRemoteConfigTypes();
} // namespace services
