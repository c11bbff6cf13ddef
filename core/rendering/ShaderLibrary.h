#pragma once

/// The game's own shaders over the software renderer: they read the global values and keywords the
/// shader-support components write (fog, specular direction, colour grading), draw the vignette and
/// the crafting table (CraftShaders).
class ShaderLibrary
{
  public:
    /// Registry name of the lit, fogged and graded shader of the game's materials.
    static constexpr const char* LitFog = "Velmar/LitFog";
    /// Registry name of the vignette shader.
    static constexpr const char* Vignette = "Velmar/Vignette";
    /// The crafted model: work channels in the vertex colours, paint in texture channel 1, the pattern.
    static constexpr const char* Model = "Velmar/Model";
    /// The paper roll and its strip, unrolled up to "_MaxXShow".
    static constexpr const char* PaperRoll = "Velmar/PaperRoll";
    /// The peel layer of the pattern step.
    static constexpr const char* PaperPeel = "Velmar/PaperPeel";
    /// The blur behind the stacked popups: a full-screen pass whose radius is "_Width" pixels.
    static constexpr const char* Blur = "Velmar/Blur";
    /// The spray can in the chosen colour ("_SubTex").
    static constexpr const char* Spray = "Velmar/Spray";
    /// The scraping stamp drawn into a stain's mask (StainShaders).
    static constexpr const char* StainBrush = "Velmar/StainBrush";
    /// A stain whose dirt shows where its "_AlphaMap" is still set.
    static constexpr const char* Stain = "Velmar/Stain";

    /// Registers every game shader (registering again replaces them in place).
    static void RegisterShaders();
};
