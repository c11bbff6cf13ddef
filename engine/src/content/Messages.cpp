/*
 * Delivers a text to the components of a named object. Send only queues the work; Deliver later
 * runs on the main thread, looks the object up by name and calls the method on each component
 * whose type has it. The name is therefore resolved at delivery, not when Send is called.
 */
#include "engine/content/Messages.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Console.h"
#include "engine/frame/Engine.h"
#include "engine/object/SceneObject.h"

namespace engine
{
namespace
{
void Deliver(const std::string& objectName, const std::string& methodName, const std::string& text)
{
    SceneObject* object = SceneObject::Find(objectName);
    if (!object)
    {
        Console::LogError("Message " + methodName + ": no active object named '" + objectName + "'");
        return;
    }
    // Ids, not pointers: a receiver may destroy or add components.
    std::vector<uint64_t> ids;
    for (const auto& c : object->Components())
        ids.push_back(c->InstanceId());
    const Value arg(text);
    bool received = false;
    // A component destroyed by an earlier receiver is no longer found and is skipped; one added
    // meanwhile is not in the list and gets nothing.
    for (uint64_t id : ids)
    {
        Object* c = Object::FindById(id);
        if (!c)
            continue;
        const TypeInfo* type = TypeRegistry::TypeOf(*c);
        if (!type || !type->FindMethod(methodName))
            continue;
        // Set before the call, so a receiver that rejects the text is not also reported as
        // missing.
        received = true;
        ConvertNotes notes;
        if (TypeRegistry::Call(*c, methodName, &arg, nullptr, notes) == AccessResult::WrongType)
            Console::LogError("Message " + methodName + " to '" + objectName + "': " + type->Name() + "." +
                              methodName + " does not take a text");
    }
    if (!received)
        Console::LogError("Message " + methodName + " to '" + objectName + "' has no receiver");
}
} // namespace

void Messages::Send(std::string objectName, std::string methodName, std::string text)
{
    Engine::PostToMainThread([o = std::move(objectName), m = std::move(methodName), t = std::move(text)]
                             { Deliver(o, m, t); });
}

} // namespace engine
