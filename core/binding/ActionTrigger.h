#pragma once

#include "core/binding/DataBinder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

namespace engine
{
template <typename T> class TypeBuilder;
}

/// Calls a method, or sets a member, at the end of a chain of member names on a target object; driven
/// by scene events.
class ActionTrigger : public engine::Component
{
  public:
    /// The target, the member names and their resolved accessors.
    class TriggerChain
    {
      public:
        /// The object the chain starts on.
        engine::Ref<engine::Object> target;
        /// Member names, the last one called or set.
        std::vector<std::string> chain;
        /// The resolved accessors, built by Init.
        std::vector<DataBinder::Wrapper> wrappers;

        /// Resolves the names from the target's run-time type, as WrapperChain::Init does.
        void Init();
        /// Walks all wrappers but the last, then calls the last as a method without arguments.
        void Trigger() const;
        /// Walks all wrappers but the last, then sets the last (or calls it with data).
        void Trigger(const engine::Value& data) const;

        static void RegisterFields(engine::TypeBuilder<TriggerChain>& t);

      private:
        engine::Value Walk() const;
    };

    /// The chain triggered.
    TriggerChain target;

    /// Resolves the chain again.
    void Init() { target.Init(); }
    /// Triggers the chain without data.
    void Trigger() { target.Trigger(); }
    /// Triggers the chain with a text, flag, number or object.
    void Trigger(const engine::Value& data) { target.Trigger(data); }
    /// Member names the editor offers as trigger ends: instance properties and methods.
    static std::vector<std::string> Options(const engine::TypeInfo& type);
    /// Writable instance properties, one-argument methods and methods without arguments.
    static std::vector<std::string> TriggerOptions(const engine::TypeInfo& type);

    static void RegisterFields(engine::TypeBuilder<ActionTrigger>& t);

  protected:
    void OnCreate() override { Init(); }
};
