#pragma once

#include "core/native/INativeBridge.h"

#include <memory>

/// Holds the bridge the native facades call (the desktop stand-in until one is installed).
class NativeBridge
{
  public:
    /// The installed bridge.
    static INativeBridge& Get();
    /// Installs a bridge; null restores a fresh desktop stand-in.
    static void Install(std::unique_ptr<INativeBridge> bridge);
};
