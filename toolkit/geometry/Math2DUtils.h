#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"

#include <cstddef>
#include <iterator>
#include <optional>
#include <vector>

namespace TamselExtra
{

/// Pure 2D geometry on float vectors (y up): distances, intersections, polygons and outlines.
/// Lines are a point and an unnormalised direction, segments their two end points; polygons close
/// from the last point back to the first.
class Math2DUtils
{
  public:
    Math2DUtils() = delete;

    /// Lazy sequence of the points where a segment crosses the polygon's edges. It keeps a reference
    /// to the polygon and reads its count at every step, so the polygon must outlive it.
    class SegmentPolyIntersection
    {
      public:
        SegmentPolyIntersection(engine::Vector2 sa, engine::Vector2 sb,
                                const std::vector<engine::Vector2>& polygon);

        /// The next crossing point; absent when the edges are exhausted.
        std::optional<engine::Vector2> Next();

        class Iterator
        {
          public:
            using iterator_category = std::input_iterator_tag;
            using value_type = engine::Vector2;
            using difference_type = std::ptrdiff_t;
            using pointer = const engine::Vector2*;
            using reference = const engine::Vector2&;

            Iterator() = default;
            explicit Iterator(SegmentPolyIntersection* owner) : m_owner(owner) { Advance(); }
            reference operator*() const { return m_current; }
            Iterator& operator++()
            {
                Advance();
                return *this;
            }
            void operator++(int) { Advance(); }
            bool operator==(const Iterator& other) const { return m_owner == other.m_owner; }

          private:
            void Advance();
            SegmentPolyIntersection* m_owner = nullptr;
            engine::Vector2 m_current;
        };

        /// Starts (or continues) the sequence; it can be walked once.
        Iterator begin() { return Iterator(this); }
        Iterator end() { return Iterator(); }

      private:
        engine::Vector2 m_sa;
        engine::Vector2 m_sb;
        const std::vector<engine::Vector2>* m_polygon;
        bool m_started = false;
        std::size_t m_i = 0;
        std::size_t m_j = 0;
    };

    /// Squared distance from point to the rectangle; 0 inside or on it.
    static float PointToRectSquared(engine::Vector2 point, const engine::Rect& r);
    static engine::Vector2 ClosestPointOnLine(engine::Vector2 p, engine::Vector2 lp, engine::Vector2 ld);
    static float PointToLineSquared(engine::Vector2 point, engine::Vector2 lp, engine::Vector2 ld);
    static engine::Vector2 ClosestPointOnSegment(engine::Vector2 p, engine::Vector2 sa, engine::Vector2 sb);
    static float PointToSegmentSquared(engine::Vector2 point, engine::Vector2 sa, engine::Vector2 sb);
    /// Squared gap between two segments; 0 when they cross or touch.
    static float SegmentToSegmentSquared(engine::Vector2 s1a, engine::Vector2 s1b, engine::Vector2 s2a,
                                         engine::Vector2 s2b);

    /// Crossing point of two lines (absent when parallel); overlap when they are the same line.
    static void LinesIntersect(engine::Vector2 p1, engine::Vector2 d1, engine::Vector2 p2, engine::Vector2 d2,
                               std::optional<engine::Vector2>& intersect, bool& overlap);
    /// Crossing point of two segments (absent when it lies outside either); overlap as for the lines.
    static void SegmentsIntersect(engine::Vector2 s1a, engine::Vector2 s1b, engine::Vector2 s2a,
                                  engine::Vector2 s2b, std::optional<engine::Vector2>& intersect,
                                  bool& overlap);
    /// Crossing point of a line and a segment (absent when it lies outside the segment).
    static void LineSegmentIntersect(engine::Vector2 p, engine::Vector2 d, engine::Vector2 sa,
                                     engine::Vector2 sb, std::optional<engine::Vector2>& intersect,
                                     bool& overlap);
    /// p inside the segment's bounding rectangle, bounds included.
    static bool IsPointInSegmentRect(engine::Vector2 p, engine::Vector2 sa, engine::Vector2 sb);
    /// Same slope, compared exactly.
    static bool AreParallel(engine::Vector2 d1, engine::Vector2 d2);
    /// Same slope in truncating integer arithmetic.
    static bool AreParallel(engine::Vector2Int a, engine::Vector2Int b);
    static SegmentPolyIntersection SegmentPolyIntersect(engine::Vector2 sa, engine::Vector2 sb,
                                                        const std::vector<engine::Vector2>& polygon);

    /// Even-odd point-in-polygon test; preBoundsCheck rejects points outside the half-open bounds first.
    static bool IsPointInPoly(engine::Vector2 p, const std::vector<engine::Vector2>& polygon,
                              bool preBoundsCheck = false);
    static bool IsPointOnSegment(engine::Vector2 p, engine::Vector2 sa, engine::Vector2 sb);
    /// Bounding rectangle; (0, 0, 0, 0) for no points.
    static engine::Rect GetVectorsRect(const std::vector<engine::Vector2>& points);
    static engine::Rect GetVectorsRect(const std::vector<engine::Vector2Int>& points);
    /// Mean point; (0, 0) for no points.
    static engine::Vector2 AverageVectors(const std::vector<engine::Vector2>& points);
    /// True for clockwise order (y up) and for zero area; false below 3 points.
    static bool IsPolyClockwise(const std::vector<engine::Vector2>& polygon);
    /// One outward miter vector per point, long enough to keep an offset outline parallel to both edges.
    static std::vector<engine::Vector2> GetPolyOutwards(const std::vector<engine::Vector2>& polygon);
    /// Closed outline of the polyline thickened by thicknessHalf to each side; a copy below 2 points.
    static std::vector<engine::Vector2> ExpandPolyline(const std::vector<engine::Vector2>& polyline,
                                                       float thicknessHalf);
    /// Copy with small self-crossings cut off; a copy for 3 points or fewer.
    static std::vector<engine::Vector2>
    RemovePolygonIntersections(const std::vector<engine::Vector2>& polygon);
    /// Clockwise outline of the area swept by the rectangle moved by off.
    static std::vector<engine::Vector2> RectOffsetIntoPolygon(const engine::Rect& rect, engine::Vector2 off);
};

} // namespace TamselExtra
