#pragma once

#include "engine/math/Vector4.h"
#include "engine/object/Ref.h"
#include "engine/ui/UiImage.h"

namespace engine
{
class RectTransform;
template <typename T> class TypeBuilder;
} // namespace engine

/// The stacked popups' background: a plain image, or with a hole a frame of eight triangles around
/// the hole's rectangle (inset by margin), so the current popup's panel is not darkened twice.
class SuperImage : public engine::UiImage
{
  public:
    /// The rectangle left empty (optional); its local rectangle is taken as this graphic's coordinates.
    engine::Ref<engine::RectTransform> hole;
    /// Insets of the hole: x left, y top, z right, w bottom.
    engine::Vector4 margin{0.f, 0.f, 0.f, 0.f};

    /// Stores both and rebuilds the mesh before the next draw.
    void UpdateVertices(engine::RectTransform* newHole, engine::Vector4 newMargin);
    /// Rebuilds the mesh before the next draw.
    void UpdateVertices() { SetVerticesDirty(); }

    static void RegisterFields(engine::TypeBuilder<SuperImage>& t);

  protected:
    void OnPopulateMesh(engine::UiMesh& mesh) override;
};
