/*
 * Shortcuts that ask the localizer anew at each call and hand out text or a parsed value instead
 * of the entry. A missing localizer reads just like a missing key.
 */
#include "core/localization/T.h"

#include "core/localization/LocaleResource.h"
#include "core/localization/Localizer.h"

namespace
{
// Consults the English table alone, so a key present only in the current language counts as
// absent.
const LocaleEntry* DefaultEntry(std::string_view key)
{
    const Localizer* localizer = Localizer::Instance();
    const LocaleResource* table = localizer ? localizer->Default() : nullptr;
    return table ? table->Get(key) : nullptr;
}
} // namespace

std::optional<std::string> T::_(std::string_view key)
{
    const Localizer* localizer = Localizer::Instance();
    const LocaleEntry* e = localizer ? localizer->Get(key) : nullptr;
    if (!e)
        return std::nullopt;
    return e->data.text;
}

std::optional<std::string> T::_d(std::string_view key)
{
    const LocaleEntry* e = DefaultEntry(key);
    if (!e)
        return std::nullopt;
    return e->data.text;
}

engine::Value T::D(std::string_view key)
{
    const LocaleEntry* e = DefaultEntry(key);
    return e ? e->Value() : engine::Value();
}
