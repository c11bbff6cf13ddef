#pragma once

#include "core/binding/DataConverter.h"
#include "engine/content/Value.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class MemberInfo;
class TypeInfo;
struct ValueType;
template <typename T> class TypeBuilder;
} // namespace engine

class IDataProvider;

/// Copies member paths of a provider's data into members of other objects, each through a converter.
/// Members are named in scene data and resolved once, through the type registry, at Init.
class DataBinder : public engine::Component
{
  public:
    /// Every filter bit.
    static constexpr int FlagAll = 65535;
    /// No filter bit.
    static constexpr int FlagNone = 0;

    /// Accessor of one named member of a registered type: a field, else a property, else a method,
    /// instance or static, public or not.
    class Wrapper
    {
      public:
        /// The requested member name.
        std::string member;

        /// Resolves name on type (forgetting an earlier result); the member's value type, or null when
        /// nothing was found. Two methods of the name log "{0} / {1} / {2}" and resolve nothing.
        const engine::ValueType* Init(const engine::TypeInfo* type, std::string_view name);
        /// True when a field, a property or a method was found.
        bool IsValid() const { return m_found != nullptr; }
        /// True when the found member is static.
        bool IsStatic() const;
        /// The found member, or null.
        const engine::MemberInfo* Found() const { return m_found; }
        /// The member's value on obj (a reference or a record; ignored for a static member); a method
        /// is called without arguments. The null value when obj is none and the member is not static.
        engine::Value GetValue(const engine::Value& obj) const;
        /// Writes the field or property, or calls the method with value as its one argument.
        void SetValue(const engine::Value& obj, const engine::Value& value) const;
        /// Calls the method without arguments, when one was found.
        void Invoke(const engine::Value& obj) const;
        /// "Member Name: {0}\n Member: {1} ({2}) ({3})".
        std::string ToString() const;

      private:
        void* SelfOn(const engine::Value& obj, std::shared_ptr<void>& record) const;

        const engine::TypeInfo* m_type = nullptr;
        const engine::MemberInfo* m_found = nullptr;
    };

    /// Wrappers applied one after another, each on the value of the one before.
    class WrapperChain
    {
      public:
        /// The wrappers in path order.
        std::vector<Wrapper> wrappers;

        /// Resolves names in order, each on the previous value type; the first name that resolves to
        /// nothing ends the chain (it and the names after it are dropped, with a warning).
        void Init(const engine::TypeInfo* type, const std::vector<std::string>& names);
        /// Applies every wrapper in turn; none as soon as a step gives none; obj itself when empty.
        engine::Value GetValue(const engine::Value& obj) const;
    };

    /// A member of a target object, named in scene data.
    class Member
    {
      public:
        virtual ~Member() = default;

        /// The object whose member is read or written.
        engine::Ref<engine::Object> target;
        /// The member's name.
        std::string member;
        /// The resolved accessor.
        Wrapper wrapper;

        /// "Target: {0}\n{1})" with the target and the wrapper's text.
        virtual std::string ToString() const;
        /// Resolves member on TargetType.
        virtual void Init();
        /// The object read and written (a reference, or null).
        virtual engine::Value Target() const;
        /// The registered run-time type of the target, or null.
        virtual const engine::TypeInfo* TargetType() const;
        /// A target type exists and the member was found.
        virtual bool IsValid() const;

        /// The member's value on Target.
        engine::Value GetValue() const;
        /// Writes value on Target; nothing when the member was not found.
        void SetValue(const engine::Value& value) const;
        /// The same target and member name, unresolved.
        Member Clone() const;

        static void RegisterFields(engine::TypeBuilder<Member>& t);
    };

    /// A member of a provider's data: `target` is a component implementing IDataProvider.
    class ProviderMember : public Member
    {
      public:
        /// The provider's data.
        engine::Value Target() const override;
        /// The provider's data type (null when the target is no provider).
        const engine::TypeInfo* TargetType() const override;
        /// Resolves the member and gives its value type, or null.
        const engine::ValueType* MemberType();

        static void RegisterFields(engine::TypeBuilder<ProviderMember>& t);
    };

    /// One binding: a path read on the data, a converter and a target member.
    class BindingTarget
    {
      public:
        /// Member names read one after another from the provider's data.
        std::vector<std::string> paths;
        /// The member written.
        Member target;
        /// The conversion between them.
        DataConverter converter;
        /// The resolved path (built at Init).
        WrapperChain chain;

        /// Resolves the target member and the path from type.
        void Init(const engine::TypeInfo* type);
        /// Writes the converted value of the path on data into the target member.
        void Bind(const engine::Value& data);

        static void RegisterFields(engine::TypeBuilder<BindingTarget>& t);
    };

    /// A note for the editor.
    std::string description;
    /// Bind each time the component is enabled.
    bool bindOnEnable = true;
    /// The filter bits this binder answers to.
    int flag = 1;
    /// The component expected to implement IDataProvider.
    engine::Ref<engine::Component> provider;
    /// The bindings, applied in order.
    std::vector<BindingTarget> targets;

    /// The provider's data type, or null without a provider.
    const engine::TypeInfo* ProviderDataType() const;
    /// Unsubscribes from the earlier provider, resolves every binding and subscribes to the provider.
    void Init();
    /// Binds the provider's current data with this binder's flag.
    void Bind();
    /// Binds data through every binding when flags shares a bit with flag.
    void Bind(int flags, const engine::Value& data);
    /// Bind(flag, data).
    void Bind(const engine::Value& data);
    /// A provider announced a change: its current data is read again (the data passed is not used).
    void OnDataChanged(IDataProvider* changed, int flags, const engine::Value& data);

    static void RegisterFields(engine::TypeBuilder<DataBinder>& t);

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    IDataProvider* ResolvedProvider() const;
    void Unsubscribe();

    engine::Ref<engine::Component> m_resolved; // the provider subscribed to
    int m_subscription = 0;
};
