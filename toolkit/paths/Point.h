#pragma once

#include "engine/math/Vector3.h"

#include <memory>

namespace TamselExtra::Pathings
{

/// One processed point of a path: where it is, its direction of travel, the segment that arrives at it
/// and its distance along the path. Neighbours are weak links into the list that owns the points.
class Point
{
  public:
    Point(int index, engine::Vector3 pos, engine::Vector3 dir, engine::Vector3 up, float deltaDist,
          float totalDist)
        : index(index), pos(pos), dir(dir), up(up), deltaDist(deltaDist), totalDist(totalDist)
    {
    }
    virtual ~Point() = default;

    /// The point's number (its place in the list for linear paths; from 1 in path groups).
    int index = 0;
    engine::Vector3 pos;
    /// Unit direction of travel (the zero vector when undefined).
    engine::Vector3 dir;
    /// Always (0, 1, 0).
    engine::Vector3 up{0.f, 1.f, 0.f};
    /// Length of the segment arriving from the previous point.
    float deltaDist = 0.f;
    /// Distance along the path from the first point.
    float totalDist = 0.f;

    /// Neighbours; empty at the ends of an open path or once the owning list is gone.
    std::shared_ptr<Point> prev() const { return m_prev.lock(); }
    std::shared_ptr<Point> next() const { return m_next.lock(); }
    void SetPrev(const std::shared_ptr<Point>& p) { m_prev = p; }
    void SetNext(const std::shared_ptr<Point>& p) { m_next = p; }
    void UpdateLinked(const std::shared_ptr<Point>& pprev, const std::shared_ptr<Point>& pnext)
    {
        m_prev = pprev;
        m_next = pnext;
    }

  private:
    std::weak_ptr<Point> m_prev;
    std::weak_ptr<Point> m_next;
};

} // namespace TamselExtra::Pathings
