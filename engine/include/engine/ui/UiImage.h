#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine
{

class Sprite;

/// (Content type name "Image".) A sprite drawn over the element's rectangle: whole, nine-sliced by the
/// sprite's border, or partly filled (a progress bar or a radial timer).
class UiImage : public Graphic, public ILayoutElement
{
  public:
    /// How the sprite covers the rectangle.
    enum class Type
    {
        Simple, ///< stretched over the rectangle
        Sliced, ///< corners kept, edges and centre stretched (needs a sprite border)
        Filled  ///< the part FillAmount of the rectangle, by FillMethod
    };
    /// How Filled grows.
    enum class FillMethod
    {
        Horizontal, ///< from the left (origin 0) or the right (origin 1)
        Vertical,   ///< from the bottom (origin 0) or the top (origin 1)
        Radial90,   ///< a quarter turn about a corner: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right
        Radial180,  ///< a half turn about an edge's middle: 0 bottom, 1 left, 2 top, 3 right
        Radial360   ///< a full turn about the centre starting at: 0 bottom, 1 right, 2 top, 3 left
    };

    /// The sprite (null: a plain rectangle in the colour).
    Sprite* GetSprite() const { return m_sprite; }
    void SetSprite(Sprite* sprite);
    /// How the sprite covers the rectangle.
    Type GetType() const { return m_type; }
    void SetType(Type type);
    /// Fill method of Filled.
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method);
    /// Where the fill starts (see FillMethod).
    int FillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin);
    /// Filled part 0..1 (clamped).
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    /// Radial fills turn clockwise (else counter-clockwise).
    bool FillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool clockwise);
    /// Sliced: draw the centre part.
    bool FillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool fill);
    /// Simple and Filled: keep the sprite's aspect inside the rectangle.
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool keep);
    /// Sizes the rectangle to the sprite's size in texels.
    void SetNativeSize();

    Texture* MainTexture() const override;
    float PreferredWidth() const override;
    float PreferredHeight() const override;

    static void RegisterFields(TypeBuilder<UiImage>& t);

  protected:
    void OnPopulateMesh(UiMesh& mesh) override;

  private:
    Sprite* m_sprite = nullptr;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int m_fillOrigin = 0;
    float m_fillAmount = 1.f;
    bool m_fillClockwise = true;
    bool m_fillCenter = true;
    bool m_preserveAspect = false;
};

} // namespace engine
