/*
 * Runs what a scene event has to call. InvokePersistent goes through the stored calls and finds
 * each method by name through TypeRegistry::Call, while RunEventListener runs a single function. A
 * standard exception is logged in both, so the calls after it still run.
 */
#include "engine/content/SceneEvent.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Console.h"

#include <exception>

namespace engine
{

void SceneEventBase::InvokePersistent(const Value* eventArg) const
{
    // A copy: a called method may change this event's calls.
    const std::vector<PersistentCall> calls = m_calls;
    for (const PersistentCall& call : calls)
    {
        // Looked up just before each call, since an earlier call may have destroyed this target;
        // such calls are skipped silently.
        Object* target = call.target.Get();
        if (!target || target->IsDestroyRequested())
            continue;
        // A stored argument wins over the event's own. With neither, arg is null and the form
        // without arguments is called.
        const Value* arg = call.hasArgument ? &call.argument : eventArg;
        ConvertNotes notes;
        AccessResult r = AccessResult::NotFound;
        try
        {
            r = TypeRegistry::Call(*target, call.method, arg, nullptr, notes);
        }
        catch (const std::exception& e)
        {
            Console::LogException(e);
            continue;
        }
        if (r == AccessResult::Ok)
            continue;
        const TypeInfo* type = TypeRegistry::TypeOf(*target);
        const std::string typeName = type ? type->Name() : std::string("an unregistered type");
        if (r == AccessResult::NotFound)
            Console::LogError("Scene event: " + typeName + " on '" + target->Name() + "' has no method '" +
                              call.method + "'" + (arg ? " taking one argument" : " without arguments"));
        else
            Console::LogError("Scene event: the argument " + (arg ? arg->ToText() : std::string()) +
                              " does not fit " + typeName + "." + call.method);
    }
}

namespace detail
{
void RunEventListener(const std::function<void()>& fn)
{
    try
    {
        fn();
    }
    catch (const std::exception& e)
    {
        Console::LogException(e);
    }
    catch (...)
    {
        Console::LogException("Scene event listener: unknown exception");
    }
}
} // namespace detail

} // namespace engine
