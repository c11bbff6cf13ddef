/*
 * Binds a resolution's name, pixel size and density-independent size to the field names a
 * TypeBuilder registers them under.
 */
#include "core/imaging/Screenshoter.h"

#include "engine/content/TypeBuilder.h"

void Screenshoter::Resolution::RegisterFields(engine::TypeBuilder<Resolution>& t)
{
    t.Field("name", &Resolution::name);
    t.Field("width", &Resolution::width);
    t.Field("height", &Resolution::height);
    t.Field("widthDp", &Resolution::widthDp);
    t.Field("heightDp", &Resolution::heightDp);
}
