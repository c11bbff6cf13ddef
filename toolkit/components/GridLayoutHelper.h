#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine
{
class GridLayoutGroup;
template <typename T> class TypeBuilder;
} // namespace engine

namespace TamselExtra
{

/// Fits the columns or rows of the grid layout on its object to the space there is, by stretching the
/// spacing or the cells.
class GridLayoutHelper : public engine::Component
{
  public:
    enum class HelperType
    {
        None = 0,
        Horizontal = 1,
        Vertical = 2,
        Both = 3
    };
    enum class FlexibleType
    {
        None = 0,
        Spacing = 1,
        Cell = 2
    };
    struct Helper
    {
        FlexibleType flexibleType = FlexibleType::None;
        bool minUse = false;
        bool maxUse = false;
        float min = 0.f;
        float max = 0.f;
    };

    HelperType type = HelperType::Both;
    Helper horizontalHelper;
    Helper verticalHelper;

    /// ApplyHorizontal for Horizontal or Both, then ApplyVertical for Vertical or Both.
    void Apply();
    void ApplyHorizontal();
    void ApplyVertical();

    /// The number of cells of size `cell` with `spacing` between them that fit in `available`. A cell
    /// plus its spacing of 0 or less fits one cell when the cell fits, else none.
    static int FittingCount(float available, float cell, float spacing);

    engine::GridLayoutGroup* Grid();

    static void RegisterFields(engine::TypeBuilder<GridLayoutHelper>& t);
    static void RegisterHelperFields(engine::TypeBuilder<Helper>& t);

  private:
    void ApplyAxis(int axis);

    engine::Ref<engine::GridLayoutGroup> m_grid;
};

} // namespace TamselExtra
