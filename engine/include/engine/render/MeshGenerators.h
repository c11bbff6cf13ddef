#pragma once

#include "engine/content/Value.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class AssetFields;
class Mesh;

/// Named mesh generators with parameters: a "Mesh" asset document names one ({"generator": "Ball",
/// "parameters": {...}}), and the game registers its own (its ball meshes) at start-up. The shapes of
/// MeshShapes are registered under their names: "Sphere" (radius, vertexCount), "Box" (size),
/// "Cylinder" (radius, height, segments), "Plane" (size, divisions), "Capsule" (radius, height,
/// segments), "Quad" (size).
class MeshGenerators
{
  public:
    /// Makes a new mesh from the parameters (bad ones are warned about by the reader and keep their
    /// defaults); null when nothing can be made.
    using Generator = std::function<Mesh*(AssetFields& parameters)>;

    /// Adds or replaces a generator.
    static void Register(std::string_view name, Generator generator);
    /// True when a generator of that name exists.
    static bool Has(std::string_view name);
    /// Runs a generator; null when the name is unknown or the generator made nothing.
    static Mesh* Run(std::string_view name, AssetFields& parameters);
    /// A new mesh from a named generator and a parameter record (code callers); null with an error line
    /// for an unknown name.
    static Mesh* Create(std::string_view name, Value::Record parameters = {});
    /// The registered names, sorted.
    static std::vector<std::string> Names();
};

} // namespace engine
