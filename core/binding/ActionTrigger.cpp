/*
 * Calls or sets the member at the end of a path of names that starts on a target object. Init
 * turns the names into wrappers, Walk follows all but the last to find the object to act on, and
 * Trigger applies the last one to it. The wrappers are not refreshed by a trigger, so Init has to
 * run again after the target or the names change.
 */
#include "core/binding/ActionTrigger.h"

#include "core/reflection/ReflectionUtils.h"
#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"

namespace
{
// The type filter for the lists below, meaning that a member of whichever type fits.
const engine::ValueType& AnyType()
{
    static const engine::ValueType any{engine::ValueKind::Any, typeid(void), nullptr};
    return any;
}

void Append(std::vector<std::string>& to, std::vector<std::string> names)
{
    for (std::string& name : names)
        to.push_back(std::move(name));
}
} // namespace

void ActionTrigger::TriggerChain::RegisterFields(engine::TypeBuilder<TriggerChain>& t)
{
    t.Field("target", &TriggerChain::target);
    t.Field("chain", &TriggerChain::chain);
}

// Without a target the type is null, no name resolves, and the wrappers stay empty, which makes
// both Trigger methods do nothing.
void ActionTrigger::TriggerChain::Init()
{
    DataBinder::WrapperChain resolved;
    const engine::Object* o = target.Get();
    resolved.Init(o ? engine::TypeRegistry::TypeOf(*o) : nullptr, chain);
    wrappers = std::move(resolved.wrappers);
}

// Returns what the last member acts on. With the chain "child", "Play" the loop runs once and
// gives the child; with "Play" alone it does not run and gives the target itself. A null on the
// way ends the walk, and the last wrapper then acts only if its member is static.
engine::Value ActionTrigger::TriggerChain::Walk() const
{
    const engine::Object* o = target.Get();
    engine::Value current = o ? engine::Value::Reference(o->InstanceId()) : engine::Value();
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // vector.
    for (size_t i = 0; i + 1 < wrappers.size() && !current.IsNull(); ++i)
        current = wrappers[i].GetValue(current);
    return current;
}

void ActionTrigger::TriggerChain::Trigger() const
{
    if (!wrappers.empty())
        wrappers.back().Invoke(Walk());
}

void ActionTrigger::TriggerChain::Trigger(const engine::Value& data) const
{
    if (!wrappers.empty())
        wrappers.back().SetValue(Walk(), data);
}

std::vector<std::string> ActionTrigger::Options(const engine::TypeInfo& type)
{
    std::vector<std::string> names =
        ReflectionUtils::GetInstanceProperties(type, AnyType(), false, true, false);
    Append(names, ReflectionUtils::GetNoParameterInstanceMethods(type, false));
    Append(names, ReflectionUtils::GetInstanceMethodsWithParameter(type, AnyType(), false));
    return names;
}

std::vector<std::string> ActionTrigger::TriggerOptions(const engine::TypeInfo& type)
{
    std::vector<std::string> names =
        ReflectionUtils::GetInstanceProperties(type, AnyType(), false, true, true);
    Append(names, ReflectionUtils::GetInstanceMethodsWithParameter(type, AnyType(), false));
    Append(names, ReflectionUtils::GetNoParameterInstanceMethods(type, false));
    return names;
}

void ActionTrigger::RegisterFields(engine::TypeBuilder<ActionTrigger>& t)
{
    t.Field("target", &ActionTrigger::target);
    t.Method("Init", &ActionTrigger::Init);
    // Two overloads share the name, so the cast has to say which one is meant.
    t.Method("Trigger", static_cast<void (ActionTrigger::*)()>(&ActionTrigger::Trigger));
    t.Method("Trigger", static_cast<void (ActionTrigger::*)(const engine::Value&)>(&ActionTrigger::Trigger));
}
