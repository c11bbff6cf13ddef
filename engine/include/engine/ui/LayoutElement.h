#pragma once

#include "engine/object/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine
{

template <typename T> class TypeBuilder;

/// Overrides the sizes layouts read for its element (values below 0 leave the others' answer), or
/// takes the element out of its parent's layout.
class LayoutElement : public Component, public ILayoutElement
{
  public:
    /// The parent layout group leaves this element alone.
    bool IgnoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool ignore);
    void SetMinWidth(float v);
    void SetMinHeight(float v);
    void SetPreferredWidth(float v);
    void SetPreferredHeight(float v);
    void SetFlexibleWidth(float v);
    void SetFlexibleHeight(float v);
    void SetLayoutPriority(int p);

    float MinWidth() const override { return m_minWidth; }
    float MinHeight() const override { return m_minHeight; }
    float PreferredWidth() const override { return m_preferredWidth; }
    float PreferredHeight() const override { return m_preferredHeight; }
    float FlexibleWidth() const override { return m_flexibleWidth; }
    float FlexibleHeight() const override { return m_flexibleHeight; }
    int LayoutPriority() const override { return m_layoutPriority; }

    static void RegisterFields(TypeBuilder<LayoutElement>& t);

  private:
    bool m_ignoreLayout = false;
    float m_minWidth = -1.f;
    float m_minHeight = -1.f;
    float m_preferredWidth = -1.f;
    float m_preferredHeight = -1.f;
    float m_flexibleWidth = -1.f;
    float m_flexibleHeight = -1.f;
    int m_layoutPriority = 1;
};

} // namespace engine
