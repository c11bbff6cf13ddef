/*
 * Gives access to the preview camera's output, with null standing for both an unset camera and one
 * without a target.
 */
#include "crafting/views/PreviewArea.h"

engine::RenderTexture* PreviewArea::GetRenderTexture() const
{
    return cam ? cam->TargetTexture() : nullptr;
}

void PreviewArea::RegisterFields(engine::TypeBuilder<PreviewArea>& t)
{
    t.Field("modelPreview", &PreviewArea::modelPreview);
    t.Field("outlineView", &PreviewArea::outlineView);
    t.Field("cam", &PreviewArea::cam);
}
