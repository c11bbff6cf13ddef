/*
 * Refills an interface dropdown from the option list its subclass supplies; without a dropdown,
 * Options is not even called.
 */
#include "core/ui/AbstractDropdown.h"

#include "engine/content/TypeBuilder.h"
#include "engine/ui/Dropdown.h"

void AbstractDropdown::RegisterFields(engine::TypeBuilder<AbstractDropdown>& t)
{
    t.Field("dropdown", &AbstractDropdown::dropdown);
}

void AbstractDropdown::SetUp()
{
    engine::Dropdown* d = dropdown.Get();
    if (!d)
        return;
    d->ClearOptions();
    d->AddOptions(Options());
}
