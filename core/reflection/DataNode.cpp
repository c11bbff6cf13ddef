/*
 * Binds one path step to a registered member as the node is built, so later calls need no lookup.
 */
#include "core/reflection/DataNode.h"

#include "engine/content/MemberInfo.h"
#include "engine/content/TypeInfo.h"
#include "engine/core/Text.h"
#include "engine/object/Object.h"

#include <stdexcept>

DataNode::DataNode(const engine::TypeInfo& owner, std::string_view name)
{
    if (const engine::MemberInfo* field = owner.FindField(name))
    {
        type = Kind::FIELD;
        member = field;
        return;
    }
    if (const engine::MemberInfo* property = owner.FindProperty(name))
    {
        type = Kind::PROPERTY;
        member = property;
        return;
    }
    // Throwing here keeps a node from being built with a null member, which ValueType and ToString
    // dereference without a check.
    throw std::invalid_argument(
        engine::Format("Cannot find field or property named \"{0}\" of type {1}", name, owner.Name()));
}

const engine::TypeInfo* DataNode::ValueType() const
{
    // The first Type() is the declared value type, the second its registry entry.
    return member->Type().Type();
}

std::string DataNode::ToString() const
{
    return engine::Format("[DataNode: kind = {0}, type = {1}]", type == Kind::FIELD ? "FIELD" : "PROPERTY",
                          member->Type().Name());
}
