#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine
{
class MemberInfo;
template <typename T> class TypeBuilder;
} // namespace engine

/// Fills the members of `component` that carry the "AutoAssign" tag with components found around it,
/// once, when this component is created.
class AutoAssignFields : public engine::Component
{
  public:
    /// The component whose tagged members are filled.
    engine::Ref<engine::Component> component;

    /// Fills the tagged fields, then the tagged properties, in declaration order; nothing without a
    /// component. A member of a type the registry does not know is left alone.
    void Assign();

    static void RegisterFields(engine::TypeBuilder<AutoAssignFields>& t);

  protected:
    void OnCreate() override;

  private:
    void AssignMember(const engine::MemberInfo& member);
};
