#include "crafting/model/BallMesh.h"

#include "engine/content/AssetFields.h"
#include "engine/core/Console.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshGenerators.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <system_error>
#include <thread>
#include <vector>

using engine::Vector3;

namespace
{
constexpr float Pi = 3.14159265359f;
constexpr float Tau = 2.f * Pi;
constexpr int MaxThreads = 8;

enum class Panels
{
    None,
    Cube,
    Octa,
    Tennis
};

float Groove(float distance, float width)
{
    const float t = distance / std::max(1e-4f, width);
    return std::exp(-t * t);
}

float SmoothStep(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / std::max(1e-6f, edge1 - edge0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

/// The shape as a function of the polar angle (0 at the top) and the turn around the up axis.
class Shape
{
  public:
    Shape(const BallMesh::Settings& s, Panels panels) : m_s(s), m_panels(panels)
    {
        if (panels == Panels::Tennis)
        {
            // The two-panel seam: a closed curve on the unit sphere, sampled finely enough that the
            // nearest sample is within a fraction of the groove's width.
            constexpr float a = 0.7f, b = 0.3f;
            const float c = 2.f * std::sqrt(a * b);
            for (size_t i = 0; i < m_curve.size(); ++i)
            {
                const float t = Tau * static_cast<float>(i) / static_cast<float>(m_curve.size());
                m_curve[i] = Vector3(a * std::cos(t) + b * std::cos(3.f * t), c * std::sin(2.f * t),
                                     a * std::sin(t) - b * std::sin(3.f * t));
            }
        }
    }

    Vector3 At(float theta, float phi) const
    {
        const float s = std::sin(theta);
        const Vector3 d(s * std::sin(phi), std::cos(theta), s * std::cos(phi));
        const float p = std::max(0.5f, m_s.squareness);
        const float sum =
            std::pow(std::abs(d.x), p) + std::pow(std::abs(d.y), p) + std::pow(std::abs(d.z), p);
        float r = m_s.radius * std::pow(std::max(1e-6f, sum), -1.f / p);

        if (m_s.lobes > 0 && m_s.lobeDepth != 0.f)
        {
            const float turn = m_s.twist * Pi / 180.f * (d.y + 1.f) * 0.5f;
            r *= 1.f + m_s.lobeDepth * s * std::cos(static_cast<float>(m_s.lobes) * (phi + turn));
        }
        if (m_s.seams > 0)
        {
            const float step = Tau / static_cast<float>(m_s.seams);
            const float off = phi - std::round(phi / step) * step;
            r *= 1.f - m_s.seamDepth * Groove(std::abs(off) * s, m_s.seamWidth);
        }
        if (m_s.belts > 0)
        {
            const float step = Pi / static_cast<float>(m_s.belts + 1);
            float nearest = Pi;
            for (int k = 1; k <= m_s.belts; ++k)
                nearest = std::min(nearest, std::abs(theta - step * static_cast<float>(k)));
            r *= 1.f - m_s.seamDepth * Groove(nearest, m_s.seamWidth);
        }
        if (m_panels != Panels::None)
        {
            const float distance = PanelSeamDistance(d);
            r *= 1.f - m_s.seamDepth * Groove(distance, m_s.seamWidth);
            r *= 1.f + m_s.puff * SmoothStep(0.f, 4.f * m_s.seamWidth, distance);
        }

        const float widen = 1.f + std::clamp(m_s.taper, -0.9f, 0.9f) * d.y;
        return {d.x * r * widen, d.y * r * m_s.height, d.z * r * widen};
    }

  private:
    /// Angular distance (radians, approximately) of a unit direction from the nearest panel seam.
    float PanelSeamDistance(const Vector3& d) const
    {
        std::array<float, 3> c{std::abs(d.x), std::abs(d.y), std::abs(d.z)};
        switch (m_panels)
        {
        case Panels::Cube:
            std::sort(c.begin(), c.end());
            return std::asin(std::min(1.f, (c[2] - c[1]) / std::sqrt(2.f)));
        case Panels::Octa:
            return std::asin(std::min(1.f, std::min({c[0], c[1], c[2]})));
        case Panels::Tennis:
        {
            float best = 4.f;
            for (const Vector3& q : m_curve)
                best = std::min(best, (d - q).SqrMagnitude());
            return std::sqrt(best);
        }
        case Panels::None:
            break;
        }
        return Pi;
    }

    const BallMesh::Settings& m_s;
    Panels m_panels;
    std::array<Vector3, 720> m_curve{};
};

// Five shape samples a vertex make a level ball's grid slow to build.
// Each ring depends on the settings alone, so the rings are shared out over a few threads; every
// vertex is computed by the same code as on one thread, so the mesh is the same to the last bit.
template <typename Fn> void ForEachRing(int rings, const Fn& fn)
{
    constexpr int RingsPerThread = 8;
    const int threads = std::min({static_cast<int>(std::max(1u, std::thread::hardware_concurrency())),
                                  MaxThreads, rings / RingsPerThread});
    std::atomic<int> next{0};
    auto work = [&]
    {
        for (int i = next++; i < rings; i = next++)
            fn(i);
    };
    std::vector<std::thread> helpers;
    try
    {
        for (int k = 1; k < threads; ++k)
            helpers.emplace_back(work);
    }
    catch (const std::system_error&)
    {
        // No more threads to be had: the ones started and this one share the rings.
    }
    work();
    for (std::thread& h : helpers)
        h.join();
}

void Fill(const BallMesh::Settings& s, Panels panels, engine::Mesh& mesh)
{
    const Shape shape(s, panels);
    const int columns = s.segments + 1;
    const size_t count = static_cast<size_t>((s.rings + 1) * columns);
    std::vector<Vector3> vertices(count), normals(count);
    std::vector<engine::Vector2> uvs(count);
    const float e = 2e-3f;
    auto ring = [&](int i)
    {
        // Rings halfway between even angles and even areas: the vertices crowd the poles less, so
        // the scores (shares of vertices) weigh the caps closer to their size.
        const float t = static_cast<float>(i) / static_cast<float>(s.rings);
        const float theta = 0.5f * (Pi * t + std::acos(std::clamp(1.f - 2.f * t, -1.f, 1.f)));
        for (int j = 0; j < columns; ++j)
        {
            const float u = static_cast<float>(j) / static_cast<float>(s.segments);
            const float phi = (u - 0.5f) * Tau;
            const size_t k = static_cast<size_t>(i * columns + j);
            const Vector3 p = shape.At(theta, phi);
            vertices[k] = p;
            uvs[k] = {u, 1.f - theta / Pi};
            Vector3 n;
            if (i == 0 || i == s.rings)
            {
                n = Vector3(0.f, i == 0 ? 1.f : -1.f, 0.f);
            }
            else
            {
                const Vector3 alongTheta = shape.At(theta + e, phi) - shape.At(theta - e, phi);
                const Vector3 alongPhi = shape.At(theta, phi + e) - shape.At(theta, phi - e);
                // Each tangent is normalised first: near the poles their cross product is tiny.
                n = Vector3::Cross(alongTheta.Normalized(), alongPhi.Normalized()).Normalized();
                if (Vector3::Dot(n, p) < 0.f)
                    n = -n;
            }
            normals[k] = n;
        }
    };
    ForEachRing(s.rings + 1, ring);

    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(s.rings * s.segments * 6));
    auto add = [&](int a, int b, int c)
    {
        const Vector3& pa = vertices[static_cast<size_t>(a)];
        const Vector3& pb = vertices[static_cast<size_t>(b)];
        const Vector3& pc = vertices[static_cast<size_t>(c)];
        // Front faces wind so that (b - a) x (c - a) points away from the centre.
        if (Vector3::Dot(Vector3::Cross(pb - pa, pc - pa), pa + pb + pc) < 0.f)
            std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    };
    for (int i = 0; i < s.rings; ++i)
        for (int j = 0; j < s.segments; ++j)
        {
            const int a = i * columns + j, b = a + 1, c = a + columns, d = c + 1;
            if (i != 0) // the top row's upper edge is the pole itself
                add(a, b, d);
            if (i != s.rings - 1)
                add(a, d, c);
        }

    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.SetUVs(0, uvs);
    mesh.SetTriangles(std::move(triangles));
}

engine::Mesh* Build(const BallMesh::Settings& s, Panels panels)
{
    if (s.rings < 3 || s.segments < 3 || !(s.radius > 0.f) || !(s.height > 0.f))
    {
        engine::Console::LogError(
            "BallMesh: rings and segments must be at least 3, radius and height positive");
        return nullptr;
    }
    engine::Mesh* mesh = engine::Mesh::Create();
    mesh->SetName(panels == Panels::None ? "PaperBall" : "PaperBallPanels");
    // The main scene names every level's ball, and a run may play only one level: each grid is
    // built when its mesh is first used.
    mesh->BuildOnFirstUse([s, panels](engine::Mesh& m) { Fill(s, panels, m); });
    return mesh;
}

void ReadSettings(engine::AssetFields& p, BallMesh::Settings& s)
{
    p.Read("radius", s.radius);
    p.Read("height", s.height);
    p.Read("squareness", s.squareness);
    p.Read("taper", s.taper);
    p.Read("lobes", s.lobes);
    p.Read("lobeDepth", s.lobeDepth);
    p.Read("twist", s.twist);
    p.Read("seams", s.seams);
    p.Read("belts", s.belts);
    p.Read("seamDepth", s.seamDepth);
    p.Read("seamWidth", s.seamWidth);
    p.Read("puff", s.puff);
    p.Read("rings", s.rings);
    p.Read("segments", s.segments);
}
} // namespace

engine::Mesh* BallMesh::Create(const Settings& settings)
{
    Panels panels = Panels::None;
    if (settings.panels == "Cube")
        panels = Panels::Cube;
    else if (settings.panels == "Octa")
        panels = Panels::Octa;
    else if (settings.panels == "Tennis")
        panels = Panels::Tennis;
    else if (!settings.panels.empty())
        engine::Console::LogWarning("BallMesh: unknown panels \"" + settings.panels + "\", using \"Cube\"");
    if (!settings.panels.empty() && panels == Panels::None)
        panels = Panels::Cube;
    return Build(settings, panels);
}

void BallMesh::RegisterGenerators()
{
    engine::MeshGenerators::Register("PaperBall",
                                     [](engine::AssetFields& p)
                                     {
                                         Settings s;
                                         ReadSettings(p, s);
                                         return Create(s);
                                     });
    engine::MeshGenerators::Register("PaperBallPanels",
                                     [](engine::AssetFields& p)
                                     {
                                         Settings s;
                                         s.panels = "Cube";
                                         ReadSettings(p, s);
                                         p.Read("panels", s.panels);
                                         return Create(s);
                                     });
}
