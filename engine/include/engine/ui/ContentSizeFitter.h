#pragma once

#include "engine/object/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine
{

template <typename T> class TypeBuilder;

/// Sizes its own rectangle to its layout's smallest or preferred size (a text's, or a group's).
class ContentSizeFitter : public Component, public ILayoutController
{
  public:
    /// How one axis is sized.
    enum class FitMode
    {
        Unconstrained, ///< left alone
        MinSize,       ///< the smallest size
        PreferredSize  ///< the preferred size
    };

    FitMode HorizontalFit() const { return m_horizontalFit; }
    void SetHorizontalFit(FitMode m);
    FitMode VerticalFit() const { return m_verticalFit; }
    void SetVerticalFit(FitMode m);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    static void RegisterFields(TypeBuilder<ContentSizeFitter>& t);

  private:
    void Fit(int axis, FitMode mode);

    FitMode m_horizontalFit = FitMode::Unconstrained;
    FitMode m_verticalFit = FitMode::Unconstrained;
};

} // namespace engine
