#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine
{

/// Places its children side by side from the left.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
  public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

} // namespace engine
