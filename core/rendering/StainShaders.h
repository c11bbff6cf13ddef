#pragma once

/// The shaders of the stain-scraping area: the brush that scrapes a stain's mask (drawn into the
/// mask by its custom render texture) and the stain itself, whose dirt shows where the mask is still
/// set. Names in ShaderLibrary.
class StainShaders
{
  public:
    /// Red (and green and blue) of a scraped texel end at or below this; untouched texels stay above.
    static constexpr float CleanLevel = 0.01f;

    /// Registers both shaders (registering again replaces them in place).
    static void Register();
};
