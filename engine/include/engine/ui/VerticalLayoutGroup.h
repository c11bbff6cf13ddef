#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine
{

/// Places its children one below the other from the top.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
  public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

} // namespace engine
