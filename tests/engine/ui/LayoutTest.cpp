/*
 * Builds small element trees under a canvas, steps the world so that the layout components run,
 * and compares the resulting child rectangles with numbers worked out by hand. The children start
 * with sizes unlike the expected ones, so a match can only come from the layout. ChildRects does
 * the conversion that both tests compare against.
 */
#include "UiFixture.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <vector>

using namespace engine;
using uitest::UiFixture;

namespace
{

using LayoutTest = UiFixture;

// Each child's lower-left corner in its parent's space, and its size.
std::vector<Rect> ChildRects(RectTransform& parent)
{
    std::vector<Rect> out;
    for (size_t i = 0; i < parent.ChildCount(); ++i)
    {
        // The cast is unchecked, so the parent may hold only RectTransform children; MakeRect
        // guarantees that here.
        auto* c = static_cast<RectTransform*>(parent.GetChild(i));
        const Rect r = c->GetRect();
        // GetRect is relative to the child's pivot, so adding the pivot's local position gives the
        // corner in the parent's space.
        out.push_back(Rect(c->LocalPosition().x + r.x, c->LocalPosition().y + r.y, r.width, r.height));
    }
    return out;
}

TEST_F(LayoutTest, GridFillsRowsFromTheTopLeft)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* grid = MakeRect(canvas->GetTransform(), "Grid", {}, {330.f, 300.f});
    auto* g = grid->GetSceneObject()->AddComponent<GridLayoutGroup>();
    g->SetCellSize({100.f, 50.f});
    g->SetSpacing({10.f, 5.f});
    g->SetPadding({5, 0, 10, 0});
    for (int i = 0; i < 5; ++i)
        MakeRect(grid, "Cell", {}, {1.f, 1.f});
    world.Step();
    // The grid spans x -165..165 and y -150..150; three columns fit in 330 - 5.
    const std::vector<Rect> expected = {{-160.f, 90.f, 100.f, 50.f},
                                        {-50.f, 90.f, 100.f, 50.f},
                                        {60.f, 90.f, 100.f, 50.f},
                                        {-160.f, 35.f, 100.f, 50.f},
                                        {-50.f, 35.f, 100.f, 50.f}};
    EXPECT_EQ(ChildRects(*grid), expected);

    g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->SetConstraintCount(2);
    world.Step();
    // With two columns, index 2 opens the second row and index 4 the third: 90 - 55 = 35, then 35
    // - 55 = -20.
    EXPECT_EQ(ChildRects(*grid)[2], Rect(-160.f, 35.f, 100.f, 50.f));
    EXPECT_EQ(ChildRects(*grid)[4], Rect(-160.f, -20.f, 100.f, 50.f));
}

TEST_F(LayoutTest, VerticalGroupStacksAndFitterSizesToContent)
{
    Canvas* canvas = MakeCanvas();
    // The height starts at 0, so the 100 checked below comes from the fitter.
    RectTransform* column = MakeRect(canvas->GetTransform(), "Column", {}, {200.f, 0.f});
    auto* v = column->GetSceneObject()->AddComponent<VerticalLayoutGroup>();
    v->SetSpacing(10.f);
    v->SetPadding({4, 6, 8, 2});
    v->SetChildForceExpandHeight(false);
    auto* fitter = column->GetSceneObject()->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (const float h : {30.f, 50.f})
    {
        RectTransform* row = MakeRect(column, "Row", {}, {});
        row->GetSceneObject()->AddComponent<LayoutElement>()->SetPreferredHeight(h);
    }
    world.Step();
    // 8 + 30 + 10 + 50 + 2 = 100 high; rows as wide as the column minus the side padding.
    EXPECT_EQ(column->GetRect(), Rect(-100.f, -50.f, 200.f, 100.f));
    // The first row's bottom is 50 - 8 - 30 = 12, the second's 12 - 10 - 50 = -48.
    const std::vector<Rect> expected = {{-96.f, 12.f, 190.f, 30.f}, {-96.f, -48.f, 190.f, 50.f}};
    EXPECT_EQ(ChildRects(*column), expected);
}

} // namespace
