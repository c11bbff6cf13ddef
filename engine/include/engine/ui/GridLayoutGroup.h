#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine
{

/// Places its children in a grid of equal cells, filling rows (or columns) from a start corner.
class GridLayoutGroup : public LayoutGroup
{
  public:
    /// The corner the first child goes in.
    enum class Corner
    {
        UpperLeft,
        UpperRight,
        LowerLeft,
        LowerRight
    };
    /// The direction cells fill first.
    enum class Axis
    {
        Horizontal,
        Vertical
    };
    /// What fixes the number of columns or rows.
    enum class Constraint
    {
        Flexible,         ///< as many as fit
        FixedColumnCount, ///< ConstraintCount columns
        FixedRowCount     ///< ConstraintCount rows
    };

    /// Size of every cell, canvas units.
    Vector2 CellSize() const { return m_cellSize; }
    void SetCellSize(Vector2 s);
    /// Gaps between cells, canvas units.
    Vector2 Spacing() const { return m_spacing; }
    void SetSpacing(Vector2 s);
    Corner StartCorner() const { return m_startCorner; }
    void SetStartCorner(Corner c);
    Axis StartAxis() const { return m_startAxis; }
    void SetStartAxis(Axis a);
    Constraint GetConstraint() const { return m_constraint; }
    void SetConstraint(Constraint c);
    /// Columns or rows of a fixed constraint (at least 1).
    int ConstraintCount() const { return m_constraintCount; }
    void SetConstraintCount(int n);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    static void RegisterFields(TypeBuilder<GridLayoutGroup>& t);

  private:
    void SetCellsAlongAxis(int axis);

    Vector2 m_cellSize{100.f, 100.f};
    Vector2 m_spacing{};
    Corner m_startCorner = Corner::UpperLeft;
    Axis m_startAxis = Axis::Horizontal;
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 2;
};

} // namespace engine
