/*
 * Changes opacity by rewriting the graphic's colour with a new alpha.
 */
#include "core/ui/ObjectExtensions.h"

#include "engine/ui/Graphic.h"

void ObjectExtensions::SetAlpha(engine::Graphic& graphic, float a)
{
    engine::Color color = graphic.GetColor();
    color.a = a;
    graphic.SetColor(color);
}
