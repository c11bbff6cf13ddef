#pragma once

#include <vector>

namespace engine
{
class MemberInfo;
class TypeInfo;
} // namespace engine

namespace TamselExtra
{

/// Reflection over a registered type and its registered bases (the toolkit's own; not the game core's
/// class of the same short name).
class ReflectionUtils
{
  public:
    /// Which members a walk keeps; combine with |.
    enum Flags : unsigned
    {
        Instance = 1,
        Static = 2,
        Public = 4,
        NonPublic = 8,
        Default = Instance | Public
    };

    /// The fields of type and of its registered bases, the top base's first, each type's own fields after
    /// its base's. The walk stops below the engine's own base types (Object, Component, Asset, SceneObject,
    /// Transform), whose registered members are the runtime's and not the type's; it also ends at the
    /// first type without a registered base.
    static std::vector<const engine::MemberInfo*> GetAllFields(const engine::TypeInfo& type,
                                                               unsigned flags = Default);
    /// The same for properties.
    static std::vector<const engine::MemberInfo*> GetAllProperties(const engine::TypeInfo& type,
                                                                   unsigned flags = Default);
};

} // namespace TamselExtra
