#pragma once

#include "engine/math/Vector2.h"
#include "toolkit/geometry/DirectionalPoint.h"
#include "toolkit/geometry/RoundedRectSegment.h"

#include <array>
#include <vector>

namespace TamselExtra
{

/// Outline of a rectangle with rounded corners, centred on (0, 0), measured by arc length: parameter
/// 0 is the middle of the top edge and the parameter grows clockwise (y up).
class RoundedRect
{
  public:
    /// Empty shape without segments.
    RoundedRect() = default;
    RoundedRect(engine::Vector2 c1, engine::Vector2 c2, float rc) { Setup(c1, c2, rc); }

    /// Recomputes every property from two opposite corners and the wanted corner radius.
    void Setup(engine::Vector2 c1, engine::Vector2 c2, float rc);
    /// Point and travel direction at fraction f of the circumference; loop wraps f, otherwise it is
    /// clamped to [0, 1]. Zero point and direction when nothing matches.
    DirectionalPoint GetPoint(float f, bool loop = false) const;

    /// Stores the current corners and radius in the persisted fields.
    void OnBeforeSerialize();
    /// Rebuilds the shape from the persisted fields.
    void OnAfterDeserialize();

    engine::Vector2 corner1() const { return m_corner1; }
    engine::Vector2 corner2() const { return m_corner2; }
    /// The corner radius actually used (at most half the width and half the height).
    float roundCorner() const { return m_roundCorner; }
    float width() const { return m_width; }
    float height() const { return m_height; }
    float straightWidth() const { return m_straightWidth; }
    float straightHeight() const { return m_straightHeight; }
    /// Arc length of one corner.
    float cornerLength() const { return m_cornerLength; }
    float circumference() const { return m_circumference; }
    /// The ends of the straight edges, clockwise from the left end of the top edge.
    const std::array<engine::Vector2, 8>& cornerPoints() const { return m_cornerPoints; }
    /// Empty until Setup.
    const std::vector<RoundedRectSegment>& segments() const { return m_segments; }

    engine::Vector2 _c1;
    engine::Vector2 _c2;
    float _rc = 0.0f;

  private:
    engine::Vector2 m_corner1;
    engine::Vector2 m_corner2;
    float m_roundCorner = 0.0f;
    float m_width = 0.0f;
    float m_height = 0.0f;
    float m_straightWidth = 0.0f;
    float m_straightHeight = 0.0f;
    float m_cornerLength = 0.0f;
    float m_circumference = 0.0f;
    std::array<engine::Vector2, 8> m_cornerPoints{};
    std::vector<RoundedRectSegment> m_segments;
};

} // namespace TamselExtra
