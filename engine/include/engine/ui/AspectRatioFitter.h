#pragma once

#include "engine/object/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine
{

template <typename T> class TypeBuilder;

/// Keeps its rectangle at an aspect ratio (width / height).
class AspectRatioFitter : public Component, public ILayoutController
{
  public:
    /// Which side follows which.
    enum class AspectMode
    {
        None,                ///< nothing
        WidthControlsHeight, ///< height = width / ratio
        HeightControlsWidth, ///< width = height x ratio
        FitInParent,         ///< the largest such rectangle inside the parent, centred
        EnvelopeParent       ///< the smallest such rectangle covering the parent, centred
    };

    AspectMode GetAspectMode() const { return m_aspectMode; }
    void SetAspectMode(AspectMode m);
    /// Width / height (values at or below 0 act as 1).
    float AspectRatio() const { return m_aspectRatio; }
    void SetAspectRatio(float r);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    static void RegisterFields(TypeBuilder<AspectRatioFitter>& t);

  private:
    void Apply();

    AspectMode m_aspectMode = AspectMode::None;
    float m_aspectRatio = 1.f;
};

} // namespace engine
