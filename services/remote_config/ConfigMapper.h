#pragma once

namespace Quenda::Core::RemoteConfigs
{
class RemoteConfig;
}

/// The overlay step of one remote-configurable asset, run by the remote-configuration manager once per
/// start: each marked field takes its remote value when that parses, else its stored default, else
/// keeps its value; every field without its remote value is reported as an issue. Does nothing while
/// the manager is not ready (or there is none).
class ConfigMapper
{
  public:
    static void SetRemappedData(Quenda::Core::RemoteConfigs::RemoteConfig& asset);
};
