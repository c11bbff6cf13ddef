/*
 * Arranges children in a grid of equal cells. The horizontal input pass must run first, since it
 * collects the children and the other passes read that list. The vertical input pass derives the
 * row count from the current width, so the width has to be settled before it. Both placing passes
 * work out the same grid and then set positions along their own axis.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "LayoutField.h"

#include "engine/content/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine
{

void GridLayoutGroup::RegisterFields(TypeBuilder<GridLayoutGroup>& t)
{
    t.Field("m_cellSize", &GridLayoutGroup::m_cellSize);
    t.Field("m_spacing", &GridLayoutGroup::m_spacing);
    t.Field("m_startCorner", &GridLayoutGroup::m_startCorner);
    t.Field("m_startAxis", &GridLayoutGroup::m_startAxis);
    t.Field("m_constraint", &GridLayoutGroup::m_constraint);
    t.Field("m_constraintCount", &GridLayoutGroup::m_constraintCount);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    // The base call rebuilds the child list that is counted on the next line.
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(Children().size());
    int minColumns = 1, preferredColumns = 1;
    // A fixed row count divides rounding up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
    // With no constraint the minimum is one column and the preferred shape is about square, so 10
    // children prefer 4 columns.
    if (m_constraint == Constraint::FixedColumnCount)
        minColumns = preferredColumns = m_constraintCount;
    else if (m_constraint == Constraint::FixedRowCount)
        minColumns = preferredColumns = (n + m_constraintCount - 1) / m_constraintCount;
    else
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    const auto width = [&](int columns)
    {
        // The last column has no gap after it, so one spacing comes off. With padding 10, cells of
        // 100 and spacing 5, three columns take 10 + 3 * 105 - 5 = 320.
        return static_cast<float>(m_padding.Horizontal()) +
               (m_cellSize.x + m_spacing.x) * static_cast<float>(columns) - m_spacing.x;
    };
    SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1.f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical()
{
    const int n = static_cast<int>(Children().size());
    int rows = 1;
    if (m_constraint == Constraint::FixedColumnCount)
        rows = (n + m_constraintCount - 1) / m_constraintCount;
    else if (m_constraint == Constraint::FixedRowCount)
        rows = m_constraintCount;
    else
    {
        const float width = Rect()->GetRect().width;
        // The inverse of the width formula: 320 wide gives 315.001 / 105, so 3 columns. The small
        // addend keeps rounding from losing a column that fits exactly, and a group too narrow for
        // one cell still gets one column.
        const int columns =
            std::max(1, static_cast<int>(std::floor(
                            (width - static_cast<float>(m_padding.Horizontal()) + m_spacing.x + 0.001f) /
                            (m_cellSize.x + m_spacing.x))));
        rows = (n + columns - 1) / columns;
    }
    const float h = static_cast<float>(m_padding.Vertical()) +
                    (m_cellSize.y + m_spacing.y) * static_cast<float>(rows) - m_spacing.y;
    SetLayoutInputForAxis(h, h, -1.f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal()
{
    SetCellsAlongAxis(0);
}
void GridLayoutGroup::SetLayoutVertical()
{
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis)
{
    const auto& children = Children();
    const int n = static_cast<int>(children.size());
    if (axis == 0)
    {
        // Sizes first, so that the vertical pass sees the cells.
        for (RectTransform* child : children)
        {
            child->SetAnchorMin({0.f, 1.f});
            child->SetAnchorMax({0.f, 1.f});
            child->SetSizeDelta(m_cellSize);
        }
    }
    // The clamps below use n as their upper bound and need it to be at least 1.
    if (n == 0)
        return;
    const ::engine::Rect r = Rect()->GetRect();
    int countX = 1, countY = 1;
    if (m_constraint == Constraint::FixedColumnCount)
    {
        countX = m_constraintCount;
        countY = (n + countX - 1) / countX;
    }
    else if (m_constraint == Constraint::FixedRowCount)
    {
        countY = m_constraintCount;
        countX = (n + countY - 1) / countY;
    }
    else
    {
        countX =
            m_cellSize.x + m_spacing.x <= 0.f
                ? INT_MAX
                : std::max(1,
                           static_cast<int>(std::floor(
                               (r.width - static_cast<float>(m_padding.Horizontal()) + m_spacing.x + 0.001f) /
                               (m_cellSize.x + m_spacing.x))));
        countY =
            m_cellSize.y + m_spacing.y <= 0.f
                ? INT_MAX
                : std::max(1,
                           static_cast<int>(std::floor(
                               (r.height - static_cast<float>(m_padding.Vertical()) + m_spacing.y + 0.001f) /
                               (m_cellSize.y + m_spacing.y))));
    }
    // The low bit of the corner mirrors x and the next one mirrors y, so value 2 fills from the
    // left and from the bottom.
    const int cornerX = static_cast<int>(m_startCorner) % 2;
    const int cornerY = static_cast<int>(m_startCorner) / 2;
    int perMainAxis = 0, actualX = 0, actualY = 0;
    if (m_startAxis == Axis::Horizontal)
    {
        perMainAxis = countX;
        // Cells really used, not those that would fit: with room for 4 columns, 3 children use 3
        // columns and 1 row. The alignment and the mirroring below depend on these counts.
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, (n + perMainAxis - 1) / perMainAxis);
    }
    else
    {
        perMainAxis = countY;
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, (n + perMainAxis - 1) / perMainAxis);
    }
    const Vector2 required{
        static_cast<float>(actualX) * m_cellSize.x + static_cast<float>(actualX - 1) * m_spacing.x,
        static_cast<float>(actualY) * m_cellSize.y + static_cast<float>(actualY - 1) * m_spacing.y};
    // The occupied block is aligned as a whole, so a partly filled last row is not aligned by
    // itself.
    const float start = GetStartOffset(axis, required[axis]);
    for (int i = 0; i < n; ++i)
    {
        // With 3 cells along the main axis, child 5 lands at column 2, row 1 when rows fill first,
        // and at column 1, row 2 when columns do.
        int x = m_startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = m_startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirrored within the used columns: of three, column 0 becomes 2.
        if (cornerX == 1)
            x = actualX - 1 - x;
        if (cornerY == 1)
            y = actualY - 1 - y;
        const int index = axis == 0 ? x : y;
        // The start offset already holds the padding, and each step adds one cell and one gap.
        SetChildAlongAxis(*children[static_cast<size_t>(i)], axis,
                          start + (m_cellSize[axis] + m_spacing[axis]) * static_cast<float>(index),
                          m_cellSize[axis]);
    }
}

void GridLayoutGroup::SetCellSize(Vector2 s)
{
    SetLayoutField(m_cellSize, s);
}

void GridLayoutGroup::SetSpacing(Vector2 s)
{
    SetLayoutField(m_spacing, s);
}

void GridLayoutGroup::SetStartCorner(GridLayoutGroup::Corner c)
{
    SetLayoutField(m_startCorner, c);
}

void GridLayoutGroup::SetStartAxis(GridLayoutGroup::Axis a)
{
    SetLayoutField(m_startAxis, a);
}

void GridLayoutGroup::SetConstraint(GridLayoutGroup::Constraint c)
{
    SetLayoutField(m_constraint, c);
}

void GridLayoutGroup::SetConstraintCount(int n)
{
    // The count is used as a divisor above, so it is held at 1 or more.
    SetLayoutField(m_constraintCount, decltype(m_constraintCount)(n < 1 ? 1 : n));
}

} // namespace engine
