#pragma once

#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Ref.h"
#include "engine/render/Texture.h"

namespace Brenwick::Data
{

/// One scraping stamp: its shape (the texture's alpha), its size as a fraction of the drawn texture and
/// its turn in degrees.
class BrushData : public engine::Asset
{
  public:
    static void RegisterFields(engine::TypeBuilder<BrushData>& t);

    engine::Ref<engine::Texture> brushTexture;
    float brushSize = 0.2f;
    float brushRotation = 0.f;
};

} // namespace Brenwick::Data
