#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/BoundsInt.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"

#include <span>

namespace TamselExtra
{

/// Pure 3D geometry on float vectors: projections, closest approaches, triangles, splines and bounds.
class Math3DUtils
{
  public:
    Math3DUtils() = delete;

    /// projectOn's direction with the length of baseVec scaled by the cosine of their angle, the angle
    /// capped at 90 degrees.
    static engine::Vector3 ProjectForward(engine::Vector3 baseVec, engine::Vector3 projectOn);
    /// Foot of the perpendicular from point on the line; linePoint for a zero direction.
    static engine::Vector3 ProjectPointOnLine(engine::Vector3 point, engine::Vector3 linePoint,
                                              engine::Vector3 lineDir);
    /// Vector from point to its projection on the line.
    static engine::Vector3 PointToLine(engine::Vector3 point, engine::Vector3 linePoint,
                                       engine::Vector3 lineDir);
    /// Midpoint of the closest points of the two segments' lines when both lie within their segments;
    /// false for parallel lines. intersect is zero on false.
    static bool LineSegmentApproxIntersect(engine::Vector3 pa1, engine::Vector3 pa2, engine::Vector3 pb1,
                                           engine::Vector3 pb2, engine::Vector3& intersect);
    /// Squared closest distance between two segments; r1 and r2 are the closest points' fractions.
    static float LineSegmentShortestPath(engine::Vector3 s1a, engine::Vector3 s1b, engine::Vector3 s2a,
                                         engine::Vector3 s2b, float& r1, float& r2);
    /// Projection on the segment's line and its fraction along the segment; true when within it.
    static bool ProjectPointOnSegment(engine::Vector3 point, engine::Vector3 sA, engine::Vector3 sB,
                                      engine::Vector3& proj, float& factor);
    /// Point-in-triangle test in the x-z plane (y ignored); edges count as inside.
    static bool IsInTriangle(engine::Vector3 p, engine::Vector3 t1, engine::Vector3 t2, engine::Vector3 t3);
    /// Barycentric coordinates of p (projected into the triangle's plane); true when all are >= 0.
    static bool Barycentric(engine::Vector3 p, engine::Vector3 a, engine::Vector3 b, engine::Vector3 c,
                            float& u, float& v, float& w);
    /// a * u + b * v + c * w.
    static engine::Vector3 InverseBarycentric(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c,
                                              float u, float v, float w);
    /// Uniform Catmull-Rom spline point between p1 (t = 0) and p2 (t = 1); t is not clamped.
    static engine::Vector3 GetCatmullRomPosition(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                 engine::Vector3 p2, engine::Vector3 p3);
    /// Integer box from the smallest to the largest coordinates; all zero for no points.
    static engine::BoundsInt GetBounds(std::span<const engine::Vector3Int> points);
    /// Box from the smallest to the largest coordinates; all zero for no points.
    static engine::Bounds GetBounds(std::span<const engine::Vector3> points);
    /// The first box grown by every later one; all zero for no boxes.
    static engine::Bounds UnionBounds(std::span<const engine::Bounds> boxes);
    /// Mean of the points; zero for no points.
    static engine::Vector3 AverageVectors(std::span<const engine::Vector3> points);
};

} // namespace TamselExtra
