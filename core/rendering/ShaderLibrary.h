#pragma once

/// The game's own shaders over the software renderer: they read the global values and keywords the
/// shader-support components write (fog, specular direction, colour grading) and draw the vignette.
class ShaderLibrary
{
  public:
    /// Registry name of the lit, fogged and graded shader of the game's materials.
    static constexpr const char* LitFog = "Velmar/LitFog";
    /// Registry name of the vignette shader.
    static constexpr const char* Vignette = "Velmar/Vignette";

    /// Registers both shaders (registering again replaces them in place).
    static void RegisterShaders();
};
