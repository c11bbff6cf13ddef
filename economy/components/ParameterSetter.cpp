/*
 * Ties a node to one member of an object for as long as the setter exists. The constructor checks
 * its arguments, resolves the member, then subscribes and writes; a failed check logs and returns
 * before subscribing.
 */
#include "economy/components/ParameterSetter.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Console.h"

namespace Velmar
{

ParameterSetter::ParameterSetter(ParameterPtr node, engine::Object* object, const std::string& member)
{
    if (!node || !object || member.empty())
    {
        engine::Console::LogError(MissingMessage);
        return;
    }
    target = object;
    parameter = std::move(node);
    wrapper.Init(engine::TypeRegistry::TypeOf(*object), member);
    if (!wrapper.IsValid())
    {
        engine::Console::LogError(engine::Format(WrongMemberMessage, object->Name(), member));
        return;
    }
    Listen();
    Write();
}

ParameterSetter::~ParameterSetter()
{
    StopListen();
}

void ParameterSetter::Listen()
{
    if (!parameter)
        return;
    // Unsubscribing first keeps a repeated Listen from causing two writes per change.
    parameter->Changed().Unsubscribe(this, 0);
    parameter->Changed().Subscribe(this, 0, m_lifetime, [this](IParameter&) { Write(); });
}

void ParameterSetter::StopListen()
{
    if (parameter)
        parameter->Changed().Unsubscribe(this, 0);
}

void ParameterSetter::Bind()
{
    Write();
}

void ParameterSetter::Write()
{
    // The target is looked up again on each write because it may be gone by then; that case is
    // logged and the write skipped.
    engine::Object* object = target.Get();
    if (!object || !parameter || !wrapper.IsValid())
    {
        engine::Console::LogError(LostMessage);
        return;
    }
    wrapper.SetValue(engine::Value::Reference(object->InstanceId()), engine::Value(parameter->Value()));
}

} // namespace Velmar
