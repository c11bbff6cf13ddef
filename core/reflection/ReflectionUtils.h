#pragma once

#include "engine/content/Value.h"
#include "engine/content/ValueType.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{
class MemberInfo;
class Object;
class TypeInfo;
struct MemberAttribute;
} // namespace engine

/// Member lists of registered types by name, for editors and pickers, and by-name access. A wanted
/// type of kind Any accepts every member type; with covariance a member whose registered type
/// derives from the wanted one fits too.
class ReflectionUtils
{
  public:
    /// A property and its tag.
    using AttributedProperty = std::pair<const engine::MemberInfo*, const engine::MemberAttribute*>;

    /// Values of the public static string fields; values that occur more than once are logged as the
    /// error "Duplicate Keys {0}" (joined by " ").
    static std::vector<std::string> GetStaticStringFieldValues(const engine::TypeInfo& type);
    /// Names of the static and instance fields of fieldType (non-public ones when asked).
    static std::vector<std::string> GetFields(const engine::TypeInfo& type,
                                              const engine::ValueType& fieldType, bool includeNonPublic,
                                              bool covariance);
    /// GetFields for instance fields only.
    static std::vector<std::string> GetInstanceFields(const engine::TypeInfo& type,
                                                      const engine::ValueType& fieldType,
                                                      bool includeNonPublic, bool covariance);
    /// Names of the static and instance properties of propertyType (writable ones only when canWrite).
    static std::vector<std::string> GetProperties(const engine::TypeInfo& type,
                                                  const engine::ValueType& propertyType,
                                                  bool includeNonPublic, bool covariance, bool canWrite);
    /// GetProperties for instance properties only.
    static std::vector<std::string> GetInstanceProperties(const engine::TypeInfo& type,
                                                          const engine::ValueType& propertyType,
                                                          bool includeNonPublic, bool covariance,
                                                          bool canWrite);
    /// Instance fields followed by instance properties.
    static std::vector<std::string> GetInstanceMembers(const engine::TypeInfo& type,
                                                       const engine::ValueType& memberType,
                                                       bool includeNonPublic, bool covariance, bool canWrite);
    /// Instance methods without parameters whose result is not void and fits returnType.
    static std::vector<std::string> GetInstanceMethods(const engine::TypeInfo& type,
                                                       const engine::ValueType& returnType,
                                                       bool includeNonPublic);
    /// Instance methods with one parameter whose type fits parameterType.
    static std::vector<std::string> GetInstanceMethodsWithParameter(const engine::TypeInfo& type,
                                                                    const engine::ValueType& parameterType,
                                                                    bool includeNonPublic);
    /// Instance methods without parameters.
    static std::vector<std::string> GetNoParameterInstanceMethods(const engine::TypeInfo& type,
                                                                  bool includeNonPublic);
    /// Every method signature (GetMethodSignature).
    static std::vector<std::string> Methods(const engine::TypeInfo& type);
    /// "{0} ({1}, setter={2})" per property: name, type, writable.
    static std::vector<std::string> Properties(const engine::TypeInfo& type);
    /// "{0} ({1}, static={2}, public={3})" per field.
    static std::vector<std::string> Fields(const engine::TypeInfo& type);
    /// Reads a member of an object by name; nothing when absent.
    static std::optional<engine::Value> GetFieldValue(const engine::Object& obj, std::string_view field);
    /// Writes a member of an object by name; false when absent or the value does not fit.
    static bool SetFieldValue(engine::Object& obj, std::string_view field, const engine::Value& value);
    /// Calls a method by name with data as its argument (a method without arguments when data is null).
    static bool CallMethod(engine::Object& obj, std::string_view method, const engine::Value& data);
    /// "{0} {1}({2})": return type, name, the parameter as "{0} {1}" (type, name). The registry keeps no
    /// parameter names, so the parameter is called "value".
    static std::string GetMethodSignature(const engine::MemberInfo& method);
    /// The instance fields, public or not, of the type and its registered bases (base first, each in
    /// declaration order) with their first tag that `isWanted` accepts.
    static std::vector<AttributedProperty>
    GetInstanceAttributedFields(const engine::TypeInfo& type,
                                const std::function<bool(const engine::MemberAttribute&)>& isWanted);
    /// The instance properties, public or not, that carry the tag, with the tag.
    static std::vector<AttributedProperty> GetInstanceAttributedProperties(const engine::TypeInfo& type,
                                                                           std::string_view tag);
    /// True when a member of type `member` fits the wanted type.
    static bool Fits(const engine::ValueType& member, const engine::ValueType& wanted, bool covariance);
};
