#pragma once

#include "core/ui/EnumDropdown.h"
#include "engine/object/Ref.h"

namespace engine
{
class MemberInfo;
class Object;
} // namespace engine

/// A dropdown of the values of an enum property of an object; the choice is not written back.
class EnumPropertyDropdown : public EnumDropdown
{
  public:
    /// The object whose property is listed.
    engine::Ref<engine::Object> target;
    /// The property listed.
    const engine::MemberInfo* field = nullptr;

    using EnumDropdown::SetUp;
    /// Lists the property's enum; throws std::invalid_argument ("{0} is not an enum field") when the
    /// property is not of a registered enum.
    void SetUp(engine::Object& target, const engine::MemberInfo& property);
    /// Does nothing: the choice is not written back.
    void OnValueChanged(int index);
};
