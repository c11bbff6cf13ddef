#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine
{

class Mesh;

/// Procedural meshes centred on the origin, with normals and texture channel 0, front faces
/// clockwise seen from outside. The caller owns the result (Object::Destroy).
class MeshShapes
{
  public:
    /// A UV sphere of the radius with about `vertexCount` vertices (at least 3 rings x 4 segments).
    static Mesh* Sphere(float radius = 0.5f, int vertexCount = 515);
    /// A box of the size with flat faces (24 vertices).
    static Mesh* Box(Vector3 size = {1.f, 1.f, 1.f});
    /// A cylinder along y with caps; `segments` around (at least 3).
    static Mesh* Cylinder(float radius = 0.5f, float height = 2.f, int segments = 24);
    /// A plane in x-z facing +y, divided into `divisions` squares per side.
    static Mesh* Plane(Vector2 size = {10.f, 10.f}, int divisions = 10);
    /// A capsule along y: total height includes both half-sphere ends.
    static Mesh* Capsule(float radius = 0.5f, float height = 2.f, int segments = 24);
    /// A quad in x-y facing -z (towards a camera looking down +z), 4 vertices.
    static Mesh* Quad(Vector2 size = {1.f, 1.f});
};

} // namespace engine
