#pragma once

namespace engine
{

/// Scene-wide render switches that shaders read while drawing.
class RenderSettings
{
  public:
    /// Whether fog is drawn (on by default). Shaders that have fog skip it while this is off.
    static bool Fog();
    static void SetFog(bool enabled);
    /// Back to the defaults (engine reset, tests).
    static void Reset();
};

} // namespace engine
