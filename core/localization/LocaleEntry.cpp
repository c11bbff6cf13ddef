/*
 * Binds a translation's key and its typed constant to their field names.
 */
#include "core/localization/LocaleEntry.h"

#include "engine/content/TypeBuilder.h"

void LocaleEntry::RegisterFields(engine::TypeBuilder<LocaleEntry>& t)
{
    t.Field("key", &LocaleEntry::key);
    t.Field("data", &LocaleEntry::data);
}
