/*
 * Fills the enum dropdown from the type of one object's property.
 */
#include "core/ui/EnumPropertyDropdown.h"

#include "engine/content/MemberInfo.h"
#include "engine/core/Text.h"

#include <stdexcept>

void EnumPropertyDropdown::SetUp(engine::Object& object, const engine::MemberInfo& property)
{
    const engine::EnumInfo* type =
        property.Type().kind == engine::ValueKind::Enum ? property.Type().Enum() : nullptr;
    if (!type)
        throw std::invalid_argument(engine::Format("{0} is not an enum field", property.Name()));
    // Assigned only after the check, so a rejected property leaves the earlier target and field in
    // place.
    target = &object;
    field = &property;
    EnumDropdown::SetUp(*type);
}

void EnumPropertyDropdown::OnValueChanged(int) {}
