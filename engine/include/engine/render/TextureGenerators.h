#pragma once

#include "engine/content/Value.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class AssetFields;
class Texture2D;

/// Named texture generators: a "Texture2D" asset document names one with its parameters (its recipe)
/// and the generator paints the texture at the document's size. Built in: "Solid" (color), "Gradient"
/// (from, to, vertical), "Noise" (color, variation, scale, seed: paper-like grain), "Stripes" (color,
/// background, count, width, angle), "Checks" (color, background, count), "Dots" (color, background,
/// count, radius, staggered), "Stars" (color, background, count, points, inner, radius), "Disc" (color,
/// background, radius, softness). Colours "#RRGGBB(AA)"; sizes are fractions of a cell or of the texture.
class TextureGenerators
{
  public:
    /// Paints `texture` (already at its size) from the parameters; bad parameters are warned about by
    /// the reader and keep their defaults.
    using Generator = std::function<void(Texture2D& texture, AssetFields& parameters)>;

    /// Adds or replaces a generator.
    static void Register(std::string_view name, Generator generator);
    /// True when a generator of that name exists.
    static bool Has(std::string_view name);
    /// Runs a generator on `texture`; false (and the texture unchanged) when the name is unknown.
    static bool Run(std::string_view name, Texture2D& texture, AssetFields& parameters);
    /// A new texture of the size painted by a named generator from a parameter record (code callers);
    /// null with an error line for an unknown name.
    static Texture2D* Create(std::string_view name, int width, int height, Value::Record parameters = {});
    /// The registered names, sorted.
    static std::vector<std::string> Names();
};

} // namespace engine
