#pragma once

#include <vector>

namespace Quenda::Core::RemoteConfigs
{
class RemoteConfig;
}

/// Helpers of the remote-configuration manager.
class FirebaseExtensions
{
  public:
    /// Every remote-configurable asset loaded now, in load order.
    static std::vector<Quenda::Core::RemoteConfigs::RemoteConfig*> GetAllRemoteConfigs();
};
