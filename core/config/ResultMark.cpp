/*
 * Tests a percentage against one band and registers the band's fields by name.
 */
#include "core/config/ResultMark.h"

bool ResultMark::Contain(float percent) const
{
    // With bands 0 to 50 and 50 to 100, 50 falls only in the first.
    return percentMin < percent && percent <= percentMax;
}

void ResultMark::RegisterFields(engine::TypeBuilder<ResultMark>& t)
{
    t.Field("key", &ResultMark::key);
    t.Field("name", &ResultMark::name);
    t.Field("color", &ResultMark::color);
    t.Field("percentMin", &ResultMark::percentMin);
    t.Field("percentMax", &ResultMark::percentMax);
}
