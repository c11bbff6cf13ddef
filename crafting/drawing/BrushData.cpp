/*
 * Registers the stamp's texture, size and rotation as named fields on the engine's type builder.
 */
#include "crafting/drawing/BrushData.h"

namespace Brenwick::Data
{

void BrushData::RegisterFields(engine::TypeBuilder<BrushData>& t)
{
    t.Field("brushTexture", &BrushData::brushTexture);
    t.Field("brushSize", &BrushData::brushSize);
    t.Field("brushRotation", &BrushData::brushRotation);
}

} // namespace Brenwick::Data
