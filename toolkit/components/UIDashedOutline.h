#pragma once

#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "toolkit/geometry/RoundedRect.h"

#include <optional>

namespace engine
{
class Sprite;
template <typename T> class TypeBuilder;
} // namespace engine

namespace TamselExtra
{

/// An interface graphic drawing a ring of dots along a rounded rectangle over its rectangle,
/// optionally running round it.
class UIDashedOutline : public engine::Graphic
{
  public:
    engine::Ref<engine::Sprite> sprite;
    float cornersRoundness = 0.f;
    /// Circumferences per second (local units per second with rotationInCircumference).
    float rotationSpeed = 0.f;
    bool rotationInCircumference = false;
    /// Width across and length along the outline.
    engine::Vector2 dotSize{10.f, 20.f};
    bool useDotSpacing = false;
    /// Gap between dots as a fraction of the dot length.
    float dotSpacing = 0.5f;
    int dotCount = 20;

    /// The outline followed (none before the first build).
    const std::optional<RoundedRect>& roundedRect() const { return m_roundedRect; }
    /// How far the dots have run, in fractions of the circumference.
    float rotationShift = 0.f;

    /// The number of dots the outline draws now (0 when the step along it is 0 or less).
    int DotCount() const;
    /// Advances the run of the dots; with andRequireRebuild the graphic is built again before its next draw.
    void ShiftRotation(float deltaTime, bool andRequireRebuild);

    engine::Texture* MainTexture() const override;

    static void RegisterFields(engine::TypeBuilder<UIDashedOutline>& t);

  protected:
    void OnPopulateMesh(engine::UiMesh& mesh) override;
    void OnUpdate() override;

  private:
    void BuildDots(engine::UiMesh& mesh) const;

    std::optional<RoundedRect> m_roundedRect;
};

} // namespace TamselExtra
