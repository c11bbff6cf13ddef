#pragma once

#include <string>
#include <string_view>

namespace engine
{

class Mesh;

/// Reads Wavefront OBJ text: positions, texture coordinates, normals and faces (polygons are
/// fanned into triangles; "usemtl" groups become sub-meshes). Right-handed OBJ data is mirrored in x
/// to the engine's left-handed space. Bad lines are skipped with a warning.
class ObjLoader
{
  public:
    /// A new mesh from OBJ text; null with an error line when nothing usable is there.
    static Mesh* Parse(std::string_view text, std::string_view sourceName = "obj");
    /// A new mesh from an OBJ file; null with an error line when it cannot be read or parsed.
    static Mesh* Load(const std::string& path);
};

} // namespace engine
