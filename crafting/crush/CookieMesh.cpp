/*
 * Builds two meshes in code and registers a generator for each. Both go the same way: check the
 * settings, walk rings and segments placing one vertex per pair, then index the grid. Each ring
 * ends with a second copy of its first column, so the texture coordinate can run from 0 to 1 and
 * the indices need no wrap. Vertices must be pushed ring by ring, because GridTriangles computes
 * their indices from that order.
 */
#include "crafting/crush/CookieMesh.h"

#include "engine/content/AssetFields.h"
#include "engine/core/Console.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshGenerators.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
constexpr float Pi = 3.14159265f;

// A grid of (rings + 1) x (segments + 1) vertices closed around the segments.
std::vector<int> GridTriangles(int rings, int segments)
{
    // Two triangles per cell make six indices: 40 rings by 24 segments give 5760.
    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(rings * segments * 6));
    const int row = segments + 1;
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j)
        {
            // The cell's corners: a and b on ring i, c and d on the next. With 24 segments a row
            // is 25 long, so cell (1, 2) has a = 27, b = 28, c = 52, d = 53.
            const int a = i * row + j, b = a + 1, c = a + row, d = c + 1;
            triangles.insert(triangles.end(), {a, b, c, b, d, c});
        }
    return triangles;
}

// A repeatable pseudo-random value from 0 to 1 for a grid place: the same seed, i and j give the
// same result, so a shard keeps its shape on every build. The unsigned casts make the overflowing
// products wrap in a defined way.
float Hash(int seed, int i, int j)
{
    uint32_t h = static_cast<uint32_t>(seed) * 2654435761u ^ static_cast<uint32_t>(i) * 40503u ^
                 static_cast<uint32_t>(j) * 2246822519u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xffffu) / 65535.f;
}
} // namespace

engine::Mesh* CookieMesh::CreateCookie(const CookieSettings& s)
{
    // Written as !(x > 0) so that NaN is refused along with zero and negative sizes.
    if (s.rings < 4 || s.segments < 6 || !(s.arcRadius > 0.f) || !(s.thickness > 0.f))
    {
        engine::Console::LogError("CookieMesh: a cookie needs at least 4 rings, 6 segments and a size");
        return nullptr;
    }
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uvs;
    const float half = s.halfAngle * Pi / 180.f;
    for (int i = 0; i <= s.rings; ++i)
    {
        const float along = static_cast<float>(i) / static_cast<float>(s.rings);
        // The spine bends round -z; its tips point toward -x and +x.
        const float angle = -half + 2.f * half * along;
        // With the default 0.32 radius and 115 degrees, the middle ring is centred at z = -0.32
        // and the tips at x = -0.29 and +0.29, z = about 0.14.
        const engine::Vector3 centre(s.arcRadius * std::sin(angle), 0.f, -s.arcRadius * std::cos(angle));
        const engine::Vector3 outward(std::sin(angle), 0.f, -std::cos(angle));
        // Thick in the middle, closing to rounded tips.
        const float body = std::pow(std::max(0.f, std::sin(Pi * along)), 0.55f);
        // The clamp inside the power is needed at the last ring, where the sine of the rounded Pi
        // can fall just below zero and a fractional power would give NaN. Width is 0 at both ends,
        // so those rings shrink to a point.
        const float width = s.thickness * body;
        for (int j = 0; j <= s.segments; ++j)
        {
            const float around = static_cast<float>(j) / static_cast<float>(s.segments);
            const float phi = 2.f * Pi * around;
            float up = std::sin(phi), side = std::cos(phi);
            // The fold: a groove along the top of the body.
            const float topness = std::exp(-(phi - Pi * 0.5f) * (phi - Pi * 0.5f) / 0.08f);
            // Deepest at a quarter turn, where up drops from 1 to 0.65 with the default groove,
            // and fading quickly to either side.
            up -= s.groove * topness;
            const float radial = width * (side * 1.25f);
            // Adding width * 0.85 lifts the section so that its lowest point, up = -1, lies at y =
            // 0 along the whole body. At width 0.2 the groove's bottom is at 0.28 rather than
            // 0.34.
            const float height = width * 0.85f * up + width * 0.85f;
            vertices.push_back(centre + outward * radial + engine::Vector3(0.f, height, 0.f));
            uvs.emplace_back(along, around);
        }
    }
    engine::Mesh* mesh = engine::Mesh::Create();
    mesh->SetName("FortuneCookie");
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(0, uvs);
    mesh->SetTriangles(GridTriangles(s.rings, s.segments));
    // Normals are worked out from positions and triangles, so both are set first.
    mesh->RecalculateNormals();
    return mesh;
}

engine::Mesh* CookieMesh::CreateShard(const ShardSettings& s)
{
    if (!(s.sizeX > 0.f) || !(s.sizeY > 0.f) || !(s.sizeZ > 0.f))
    {
        engine::Console::LogError("CookieMesh: a shard needs three positive sizes");
        return nullptr;
    }
    constexpr int Rings = 6, Segments = 8;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uvs;
    for (int i = 0; i <= Rings; ++i)
    {
        // Runs from one pole at +y to the other at -y.
        const float theta = Pi * static_cast<float>(i) / Rings;
        for (int j = 0; j <= Segments; ++j)
        {
            const float phi = 2.f * Pi * static_cast<float>(j) / Segments;
            // The seam column repeats the first one, so the chunk closes without a crack.
            const int key = j == Segments ? 0 : j;
            const bool pole = i == 0 || i == Rings;
            // All columns of a pole ring share one hash; otherwise the pole would split into
            // several points along y. With roughness 0.25 the factor stays between 0.75 and 1.25,
            // so a half size of 0.12 ends up between 0.09 and 0.15.
            const float bump = 1.f + s.roughness * (Hash(s.seed, i, pole ? 0 : key) * 2.f - 1.f);
            const engine::Vector3 d(std::sin(theta) * std::cos(phi), std::cos(theta),
                                    std::sin(theta) * std::sin(phi));
            vertices.emplace_back(d.x * s.sizeX * bump, d.y * s.sizeY * bump, d.z * s.sizeZ * bump);
            uvs.emplace_back(static_cast<float>(j) / Segments, static_cast<float>(i) / Rings);
        }
    }
    engine::Mesh* mesh = engine::Mesh::Create();
    mesh->SetName("CookieShard");
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(0, uvs);
    mesh->SetTriangles(GridTriangles(Rings, Segments));
    mesh->RecalculateNormals();
    return mesh;
}

void CookieMesh::RegisterGenerators()
{
    engine::MeshGenerators::Register("FortuneCookie",
                                     [](engine::AssetFields& p)
                                     {
                                         // The defaults from the header are in place before the
                                         // asset's fields are read over them.
                                         CookieSettings s;
                                         p.Read("arcRadius", s.arcRadius);
                                         p.Read("halfAngle", s.halfAngle);
                                         p.Read("thickness", s.thickness);
                                         p.Read("groove", s.groove);
                                         p.Read("rings", s.rings);
                                         p.Read("segments", s.segments);
                                         return CreateCookie(s);
                                     });
    engine::MeshGenerators::Register("CookieShard",
                                     [](engine::AssetFields& p)
                                     {
                                         ShardSettings s;
                                         p.Read("sizeX", s.sizeX);
                                         p.Read("sizeY", s.sizeY);
                                         p.Read("sizeZ", s.sizeZ);
                                         p.Read("roughness", s.roughness);
                                         p.Read("seed", s.seed);
                                         return CreateShard(s);
                                     });
}
