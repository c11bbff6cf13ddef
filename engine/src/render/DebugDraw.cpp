/*
 * Collects coloured line segments for the current frame. Shapes are split into edges, and each
 * edge passes through DrawLine, which applies the matrix and colour set at that moment. The list
 * is emptied on the first access in a new frame, so no call is needed at a frame's end.
 */
#include "engine/render/DebugDraw.h"

#include "engine/time/Time.h"

#include <cmath>

namespace engine
{
namespace
{
struct DebugDrawState
{
    engine::Color color = engine::Color::White();
    Matrix4x4 matrix = Matrix4x4::Identity();
    std::vector<DebugDraw::Line> lines;
    int64_t frame = -1;
};

DebugDrawState& S()
{
    static DebugDrawState s;
    return s;
}

std::vector<DebugDraw::Line>& CurrentLines()
{
    DebugDrawState& s = S();
    if (s.frame != Time::FrameCount())
    {
        // Stale lines go here, whether the frame's first access draws or only reads.
        s.lines.clear();
        s.frame = Time::FrameCount();
    }
    return s.lines;
}

void Edges(const Vector3 (&c)[8])
{
    // Corners 0-3 form one face and 4-7 the opposite one, in the same winding.
    for (int i = 0; i < 4; ++i)
    {
        // Each step adds one edge of both faces and one between them, 12 in all. The modulo closes
        // the loops: step 3 joins 3 to 0 and 7 to 4.
        DebugDraw::DrawLine(c[i], c[(i + 1) % 4]);
        DebugDraw::DrawLine(c[i + 4], c[(i + 1) % 4 + 4]);
        DebugDraw::DrawLine(c[i], c[i + 4]);
    }
}
} // namespace

engine::Color DebugDraw::Color()
{
    return S().color;
}
void DebugDraw::SetColor(const engine::Color& color)
{
    S().color = color;
}
const Matrix4x4& DebugDraw::Matrix()
{
    return S().matrix;
}
void DebugDraw::SetMatrix(const Matrix4x4& matrix)
{
    S().matrix = matrix;
}

void DebugDraw::DrawLine(const Vector3& from, const Vector3& to)
{
    const DebugDrawState& s = S();
    // Points are stored transformed, so a later SetMatrix does not move lines already drawn.
    CurrentLines().push_back({s.matrix.MultiplyPoint3x4(from), s.matrix.MultiplyPoint3x4(to), s.color});
}

void DebugDraw::DrawWireCube(const Vector3& center, const Vector3& size)
{
    const Vector3 h = size * 0.5f;
    // The corner order must be the one Edges expects, or diagonals appear.
    const Vector3 c[8] = {center + Vector3(-h.x, -h.y, -h.z), center + Vector3(-h.x, h.y, -h.z),
                          center + Vector3(h.x, h.y, -h.z),   center + Vector3(h.x, -h.y, -h.z),
                          center + Vector3(-h.x, -h.y, h.z),  center + Vector3(-h.x, h.y, h.z),
                          center + Vector3(h.x, h.y, h.z),    center + Vector3(h.x, -h.y, h.z)};
    Edges(c);
}

void DebugDraw::DrawFrustum(const Vector3& center, float fieldOfView, float maxRange, float minRange,
                            float aspect)
{
    // The angle is the full vertical one in degrees: 90 gives a tangent of 1, so at distance 3 the
    // half height is 3 and the half width 3 times the aspect.
    const float tanHalf = std::tan(fieldOfView * 0.5f * 3.14159265358979f / 180.f);
    const auto rect = [&](float d, Vector3* out)
    {
        const float hy = d * tanHalf, hx = hy * aspect;
        out[0] = center + Vector3(-hx, -hy, d);
        out[1] = center + Vector3(-hx, hy, d);
        out[2] = center + Vector3(hx, hy, d);
        out[3] = center + Vector3(hx, -hy, d);
    };
    Vector3 c[8];
    rect(minRange, c);
    rect(maxRange, c + 4);
    Edges(c);
}

std::vector<DebugDraw::Line> DebugDraw::Lines()
{
    return CurrentLines();
}

void DebugDraw::Reset()
{
    // Also puts colour back to white and the matrix to identity.
    S() = DebugDrawState{};
}

} // namespace engine
