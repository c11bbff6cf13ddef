/*
 * Builds primitive meshes from code. Each shape fills a Builder with vertices and clockwise
 * triangles, then Finish moves the arrays into a new Mesh. Sphere, Cylinder and Capsule describe a
 * side profile from bottom to top and let Revolve sweep it around y; Box, Plane and Quad add their
 * corners directly. Low subdivision counts are raised to a minimum before they are used as
 * divisors.
 */
#include "engine/render/MeshShapes.h"

#include "engine/math/MathUtil.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
// Positions, normals and uvs run in parallel and must stay the same length, which is why vertices
// go in through Add; indices refer to the positions Add returned.
struct Builder
{
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<int> indices;

    int Add(Vector3 p, Vector3 n, Vector2 uv)
    {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<int>(positions.size()) - 1;
    }
    // Corners a, b, c, d in clockwise order seen from the front.
    void QuadCw(int a, int b, int c, int d) { indices.insert(indices.end(), {a, b, c, a, c, d}); }
    // Moves the arrays out, so a Builder can be finished once.
    Mesh* Finish(const char* name)
    {
        Mesh* m = Mesh::Create();
        m->SetName(name);
        m->SetVertices(std::move(positions));
        m->SetNormals(std::move(normals));
        m->SetUVs(0, uvs);
        m->SetTriangles(std::move(indices));
        return m;
    }
};

// Rings of a surface of revolution around y: each ring a y and a radius, with a normal per ring.
void Revolve(Builder& b, const std::vector<Vector3>& profile, const std::vector<Vector2>& profileNormals,
             int segments)
{
    // Indices are offset by what the builder already holds, so a surface can be added after
    // others.
    const int first = static_cast<int>(b.positions.size());
    const int rings = static_cast<int>(profile.size());
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s <= segments; ++s)
        {
            // The last column repeats the first position with u = 1 instead of 0; sharing the
            // vertices would squeeze the whole texture backwards into the last segment.
            const float u = static_cast<float>(s) / segments;
            const float a = u * 2.f * math::PI;
            const float cs = std::cos(a), sn = std::sin(a);
            const Vector3 p{profile[r].x * cs, profile[r].y, profile[r].x * sn};
            const Vector3 n =
                Vector3{profileNormals[r].x * cs, profileNormals[r].y, profileNormals[r].x * sn}.Normalized();
            // The z of a profile point is not a position but the v texture coordinate of its ring.
            b.Add(p, n, {u, profile[r].z});
        }
    const int stride = segments + 1;
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s)
        {
            // Vertices lie ring by ring, segments + 1 to a ring. With 24 segments, r = 1 and s = 2
            // give first + 27, and the vertex above it is 25 further on.
            const int a = first + r * stride + s;
            // Angle grows counter-clockwise seen from +y, so going up then along is clockwise outside.
            b.QuadCw(a, a + stride, a + stride + 1, a + 1);
        }
}

// Adds its own rim instead of reusing the side's, because the flat normal differs from the outward
// one and the edge must stay sharp. The uvs map the disc onto a circle centred at 0.5, 0.5.
void Cap(Builder& b, float y, float radius, int segments, bool top)
{
    const Vector3 n{0.f, top ? 1.f : -1.f, 0.f};
    const int centre = b.Add({0.f, y, 0.f}, n, {0.5f, 0.5f});
    const int first = static_cast<int>(b.positions.size());
    for (int s = 0; s <= segments; ++s)
    {
        const float a = static_cast<float>(s) / segments * 2.f * math::PI;
        b.Add({radius * std::cos(a), y, radius * std::sin(a)}, n,
              {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    // The rim runs counter-clockwise seen from +y, so the top fan takes it backwards to be
    // clockwise from above, and the bottom fan takes it forwards to be clockwise from below.
    for (int s = 0; s < segments; ++s)
        if (top)
            b.indices.insert(b.indices.end(), {centre, first + s + 1, first + s});
        else
            b.indices.insert(b.indices.end(), {centre, first + s, first + s + 1});
}
} // namespace

// The count is a target, not a promise. Solving (r + 1)(2r + 1) = n gives r = (-3 + sqrt(1 + 8n))
// / 4; for 515 that is about 15.3, so 15 rings and 30 segments, or 16 x 31 = 496 vertices.
Mesh* MeshShapes::Sphere(float radius, int vertexCount)
{
    // (rings + 1) x (segments + 1) vertices with segments = 2 x rings.
    const int rings =
        std::max(3, static_cast<int>(std::round((-3.f + std::sqrt(1.f + 8.f * vertexCount)) / 4.f)));
    const int segments = std::max(4, rings * 2);
    std::vector<Vector3> profile;
    std::vector<Vector2> normals;
    for (int r = 0; r <= rings; ++r)
    {
        const float t = static_cast<float>(r) / rings;
        // Runs from the south pole to the north pole, the upward order Revolve needs for
        // outward-facing triangles.
        const float phi = -math::PI / 2.f + t * math::PI;
        profile.push_back({radius * std::cos(phi), radius * std::sin(phi), t});
        normals.push_back({std::cos(phi), std::sin(phi)});
    }
    Builder b;
    Revolve(b, profile, normals, segments);
    return b.Finish("Sphere");
}

Mesh* MeshShapes::Box(Vector3 size)
{
    const Vector3 h = size * 0.5f;
    Builder b;
    // Each face: normal, and two in-plane axes u (right) and v (up) as seen from outside.
    const Vector3 faces[6][3] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    // Corners are not shared between faces, as each face needs its own normal and uvs: 24 vertices
    // and 36 indices.
    for (const auto& f : faces)
    {
        const Vector3 n = f[0], u = f[1], v = f[2];
        auto corner = [&](float su, float sv)
        {
            // A corner of the cube from -1 to 1, then scaled per axis by the half size. For size
            // (2, 4, 6), the first face at (-1, -1) gives (-1, -1, -1), scaled to (-1, -2, -3).
            const Vector3 p = n * 1.f + u * su + v * sv;
            return b.Add(Vector3::Scale(p, h), n, {(su + 1.f) * 0.5f, (sv + 1.f) * 0.5f});
        };
        // Bottom left, top left, top right, bottom right: clockwise from outside, as QuadCw
        // expects.
        const int a = corner(-1, -1), bb = corner(-1, 1), c = corner(1, 1), d = corner(1, -1);
        b.QuadCw(a, bb, c, d);
    }
    return b.Finish("Box");
}

Mesh* MeshShapes::Cylinder(float radius, float height, int segments)
{
    segments = std::max(3, segments);
    Builder b;
    // Two rings with purely horizontal normals make the side, which stays open until the caps are
    // added.
    Revolve(b, {{radius, -height / 2.f, 0.f}, {radius, height / 2.f, 1.f}}, {{1.f, 0.f}, {1.f, 0.f}},
            segments);
    Cap(b, height / 2.f, radius, segments, true);
    Cap(b, -height / 2.f, radius, segments, false);
    return b.Finish("Cylinder");
}

// Lies in xz facing +y, centred on the origin, with size.y measured along z. Ten divisions give 11
// x 11 = 121 vertices and 200 triangles.
Mesh* MeshShapes::Plane(Vector2 size, int divisions)
{
    divisions = std::max(1, divisions);
    Builder b;
    for (int z = 0; z <= divisions; ++z)
        for (int x = 0; x <= divisions; ++x)
        {
            const float u = static_cast<float>(x) / divisions, v = static_cast<float>(z) / divisions;
            b.Add({(u - 0.5f) * size.x, 0.f, (v - 0.5f) * size.y}, {0.f, 1.f, 0.f}, {u, v});
        }
    const int stride = divisions + 1;
    for (int z = 0; z < divisions; ++z)
        for (int x = 0; x < divisions; ++x)
        {
            const int a = z * stride + x;
            b.QuadCw(a, a + stride, a + stride + 1, a + 1);
        }
    return b.Finish("Plane");
}

// The height includes both hemispheres. The defaults used by the generator, radius 0.5 and height
// 2, leave a straight part of 1; a height below twice the radius leaves none, and the shape
// becomes a sphere taller than asked.
Mesh* MeshShapes::Capsule(float radius, float height, int segments)
{
    segments = std::max(4, segments);
    // Rings per hemisphere follow the segments, a quarter turn up for a quarter turn round: 24
    // segments give 6 steps.
    const int half = std::max(2, segments / 4);
    const float cylinder = std::max(0.f, height - 2.f * radius);
    std::vector<Vector3> profile;
    std::vector<Vector2> normals;
    const float total = cylinder + 2.f * radius;
    for (int i = 0; i <= half; ++i)
    {
        const float phi = -math::PI / 2.f + static_cast<float>(i) / half * math::PI / 2.f;
        const float y = -cylinder / 2.f + radius * std::sin(phi);
        // v follows the height, not the angle, so the texture runs evenly up the axis. With radius
        // 0.5 and height 2, the lower equator at y = -0.5 gets v = 0.25.
        profile.push_back({radius * std::cos(phi), y, (y + total / 2.f) / total});
        normals.push_back({std::cos(phi), std::sin(phi)});
    }
    // Starts again at the equator, shifted up by the straight part. Revolve joins this ring to the
    // last one of the lower half, and that band is the cylinder wall.
    for (int i = 0; i <= half; ++i)
    {
        const float phi = static_cast<float>(i) / half * math::PI / 2.f;
        const float y = cylinder / 2.f + radius * std::sin(phi);
        profile.push_back({radius * std::cos(phi), y, (y + total / 2.f) / total});
        normals.push_back({std::cos(phi), std::sin(phi)});
    }
    Builder b;
    Revolve(b, profile, normals, segments);
    return b.Finish("Capsule");
}

Mesh* MeshShapes::Quad(Vector2 size)
{
    Builder b;
    const float hx = size.x / 2.f, hy = size.y / 2.f;
    // Faces -z, so x runs right and y up for a viewer looking along +z.
    const Vector3 n{0.f, 0.f, -1.f};
    const int a = b.Add({-hx, -hy, 0.f}, n, {0.f, 0.f});
    const int c = b.Add({-hx, hy, 0.f}, n, {0.f, 1.f});
    const int d = b.Add({hx, hy, 0.f}, n, {1.f, 1.f});
    const int e = b.Add({hx, -hy, 0.f}, n, {1.f, 0.f});
    b.QuadCw(a, c, d, e);
    return b.Finish("Quad");
}

} // namespace engine
