/*
 * Stretches a grid layout's spacing or cell size so that a whole number of cells fills the space
 * on an axis. Apply picks the axes, and both go through ApplyAxis, which measures the space inside
 * the padding, settles the cell count, solves for the flexible value, limits it and lays the axis
 * out again.
 */
#include "toolkit/components/GridLayoutHelper.h"

#include "engine/content/TypeBuilder.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace TamselExtra
{

void GridLayoutHelper::RegisterFields(engine::TypeBuilder<GridLayoutHelper>& t)
{
    t.Field("type", &GridLayoutHelper::type);
    t.Field("horizontalHelper", &GridLayoutHelper::horizontalHelper);
    t.Field("verticalHelper", &GridLayoutHelper::verticalHelper);
    t.Method("Apply", &GridLayoutHelper::Apply);
}

void GridLayoutHelper::RegisterHelperFields(engine::TypeBuilder<Helper>& t)
{
    t.Field("flexibleType", &Helper::flexibleType);
    t.Field("minUse", &Helper::minUse);
    t.Field("maxUse", &Helper::maxUse);
    t.Field("min", &Helper::min);
    t.Field("max", &Helper::max);
}

// The lookup is cached once it succeeds; until then each call tries again.
engine::GridLayoutGroup* GridLayoutHelper::Grid()
{
    if (!m_grid)
        m_grid = GetComponent<engine::GridLayoutGroup>();
    return m_grid.Get();
}

void GridLayoutHelper::Apply()
{
    if (type == HelperType::Horizontal || type == HelperType::Both)
        ApplyHorizontal();
    if (type == HelperType::Vertical || type == HelperType::Both)
        ApplyVertical();
}

void GridLayoutHelper::ApplyHorizontal()
{
    ApplyAxis(0);
}

void GridLayoutHelper::ApplyVertical()
{
    ApplyAxis(1);
}

int GridLayoutHelper::FittingCount(float available, float cell, float spacing)
{
    // A step of 0 or less would fit without end: one cell when it fits at all.
    if (cell + spacing <= 0.f)
        return cell <= available ? 1 : 0;
    if (cell > available)
        return 0;
    // n cells need n * cell + (n - 1) * spacing, so one extra spacing on the available side makes
    // this a plain division. With 350 available, cells of 100 and spacing 10, 360 / 110 rounds
    // down to 3.
    const double n =
        std::floor((static_cast<double>(available) + spacing) / (static_cast<double>(cell) + spacing));
    // The clamp comes before the cast because converting a double beyond the int range is
    // undefined.
    return static_cast<int>(std::clamp(n, 0.0, 1e6));
}

void GridLayoutHelper::ApplyAxis(int axis)
{
    engine::GridLayoutGroup* grid = Grid();
    if (!grid)
        return;
    const Helper& helper = axis == 0 ? horizontalHelper : verticalHelper;
    // Without a rect transform, the grid's own preferred size stands in for the space.
    const engine::RectTransform* rt = GetSceneObject()->GetComponent<engine::RectTransform>();
    const float size = rt ? (axis == 0 ? rt->GetRect().width : rt->GetRect().height)
                          : (axis == 0 ? grid->PreferredWidth() : grid->PreferredHeight());
    const engine::RectOffset& pad = grid->Padding();
    const float available = size - static_cast<float>(axis == 0 ? pad.Horizontal() : pad.Vertical());
    engine::Vector2 spacing = grid->Spacing();
    engine::Vector2 cellSize = grid->CellSize();
    float s = axis == 0 ? spacing.x : spacing.y;
    float c = axis == 0 ? cellSize.x : cellSize.y;
    const auto fixed = axis == 0 ? engine::GridLayoutGroup::Constraint::FixedColumnCount
                                 : engine::GridLayoutGroup::Constraint::FixedRowCount;
    // A fixed count is used only if it constrains this axis; otherwise the count follows from the
    // spacing and cell size as they are before stretching.
    const int n = grid->GetConstraint() == fixed ? grid->ConstraintCount() : FittingCount(available, c, s);
    const auto clampByHelper = [&helper](float v)
    {
        // The maximum is applied last, so it wins if the two limits cross.
        if (helper.minUse)
            v = std::max(helper.min, v);
        if (helper.maxUse)
            v = std::min(helper.max, v);
        return v;
    };
    if (helper.flexibleType == FlexibleType::Spacing)
    {
        // One cell has no gap to stretch, and n - 1 would be 0. For 3 cells of 100 in 350, the
        // spacing becomes 50 / 2 = 25.
        if (n >= 2)
            s = (available - c * static_cast<float>(n)) / static_cast<float>(n - 1);
        s = clampByHelper(s);
        (axis == 0 ? spacing.x : spacing.y) = s;
        grid->SetSpacing(spacing);
    }
    else if (helper.flexibleType == FlexibleType::Cell)
    {
        // The gaps are taken off first: 3 cells in 350 with spacing 10 become 330 / 3 = 110 wide.
        // With n at 0 the size is kept, though still limited.
        if (n >= 1)
            c = (available - s * static_cast<float>(std::max(0, n - 1))) / static_cast<float>(n);
        c = clampByHelper(c);
        (axis == 0 ? cellSize.x : cellSize.y) = c;
        grid->SetCellSize(cellSize);
    }
    if (axis == 0)
    {
        grid->CalculateLayoutInputHorizontal();
        grid->SetLayoutHorizontal();
    }
    else
    {
        grid->CalculateLayoutInputVertical();
        grid->SetLayoutVertical();
    }
}

} // namespace TamselExtra
