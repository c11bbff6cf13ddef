/*
 * Builds a set of named nodes and hands those nodes to registered properties. Build creates and
 * stores the nodes, lets the kept declarations wire them, and then BindProperties fills the set's
 * own tagged properties. Inject does the same for the properties of another object, reading the
 * finished map without changing it. The map serves lookups by name while m_order keeps the order
 * of insertion, and AddParameter keeps the two in step. Problems during a build go to the console,
 * those of an injection to the Logger.
 */
#include "economy/declaring/BaseParameters.h"

#include "core/reflection/ReflectionUtils.h"
#include "core/utils/Logger.h"
#include "economy/declaring/Names.h"
#include "economy/declaring/ParameterMarks.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Console.h"
#include "engine/object/Object.h"

#include <typeindex>

namespace Velmar
{
namespace
{
/// The reason a registry write failed, for the binding messages.
std::string Reason(engine::AccessResult result, const engine::ConvertNotes& notes)
{
    // Conversion warnings are more specific than the result code, so they win when there are any;
    // two warnings "a" and "b" come out as "a; b".
    if (!notes.Empty())
    {
        std::string text;
        for (const std::string& warning : notes.Warnings())
            text += (text.empty() ? "" : "; ") + warning;
        return text;
    }
    switch (result)
    {
    case engine::AccessResult::ReadOnly:
        return "the property has no setter";
    case engine::AccessResult::WrongType:
        return "the property cannot hold the node";
    case engine::AccessResult::NotFound:
        return "the property is not registered";
    case engine::AccessResult::Ok:
        break;
    }
    return {};
}

// Wraps the node as the shared-handle value that MemberInfo::Set takes.
engine::Value Handle(const ParameterPtr& node)
{
    return engine::ValueTraits<ParameterPtr>::ToValue(node);
}

// True only for a shared handle with a target, so an empty handle and a value of another kind both
// count as no node.
bool HoldsNode(const engine::Value& value)
{
    const engine::Value::Shared* shared = value.Get<engine::Value::Shared>();
    return shared && shared->target;
}

bool IsNodeType(const engine::ValueType& type)
{
    // Node properties travel as shared handles; the registry knows the node classes by C++ type.
    return type.kind == engine::ValueKind::Shared;
}
} // namespace

const engine::TypeInfo* BaseParameters::TypeOf(const std::type_info& type)
{
    return engine::TypeRegistry::FindType(std::type_index(type));
}

// Uses find, so asking for an unknown name never adds an entry. The map's transparent comparator
// lets a string_view be looked up without building a string.
ParameterPtr BaseParameters::operator[](std::string_view name) const
{
    auto found = parameterMap.find(name);
    return found == parameterMap.end() ? nullptr : found->second;
}

bool BaseParameters::AddParameter(const std::string& key, ParameterPtr node)
{
    // emplace leaves an existing entry alone, so the first node under a key stays. The key joins
    // m_order only after a successful insert, which keeps both containers the same size.
    if (!parameterMap.emplace(key, std::move(node)).second)
        return false;
    m_order.push_back(key);
    return true;
}

std::vector<std::string> BaseParameters::Keys() const
{
    // Returns a copy in insertion order, which the map can't give because it sorts: keys added as
    // "B", "A" come back as "B", "A".
    return m_order;
}

void BaseParameters::Build(const DeclarationList& declarations, const engine::TypeInfo* type, void* self)
{
    parameterMap.clear();
    m_order.clear();
    Names::ValidateProperties();

    // The raw pointers stay valid because the caller's list owns the declarations for the whole
    // call.
    std::vector<const AbstractParameterAttribute*> kept;
    for (const auto& declaration : declarations)
    {
        ParameterPtr node = declaration->Create();
        if (!node)
        {
            engine::Console::LogError(engine::Format("[{0}] Cannot create parameter with key {1}",
                                                     declaration->ClassName(), declaration->Name));
            continue;
        }
        if (!AddParameter(declaration->Name, std::move(node)))
        {
            engine::Console::LogError(
                engine::Format("Parameter with key {0} already existed", declaration->Name));
            continue;
        }
        // Only declarations whose own node went into the map get here. If a dropped duplicate were
        // wired too, the lookup by name below would give it the first declaration's node and it
        // would rewire that.
        kept.push_back(declaration.get());
    }

    for (const AbstractParameterAttribute* declaration : kept)
        declaration->DoPostProcess((*this)[declaration->Name], *this);

    // A set class unknown to the registry has no properties to walk, so it keeps its nodes but
    // binds nothing.
    if (type)
        BindProperties(*type, self);
}

void BaseParameters::BindProperties(const engine::TypeInfo& type, void* self)
{
    for (const engine::MemberInfo* property : type.Members())
    {
        if (property->Kind() != engine::MemberKind::Property || property->IsStatic())
            continue;
        const auto mark = AutoBindAttribute::Of(*property);
        if (!mark)
            continue;
        // An inherited property expects a pointer to the class that declares it, which may differ
        // from self, hence the upcast.
        void* owner = type.Upcast(self, property->DeclaringType());
        if (ParameterPtr node = (*this)[mark->name])
        {
            engine::ConvertNotes notes;
            const engine::AccessResult result = property->Set(owner, Handle(node), notes);
            if (result != engine::AccessResult::Ok)
                engine::Console::LogError(
                    engine::Format("Error binding {0} ({1})", property->Name(), Reason(result, notes)));
        }
        // Reads the property back instead of relying on the write, so a missing node, a failed
        // store and a failed read all end in the warning. A property that already held a node
        // stays quiet even if its name wasn't found. A failed store can log both the error and the
        // warning.
        engine::Value held;
        if (!property->Get(owner, held) || !HoldsNode(held))
            engine::Console::LogWarning(engine::Format("Binding for {0} is null", property->Name()));
    }
}

void BaseParameters::Inject(engine::Object& target) const
{
    const engine::TypeInfo* type = engine::TypeRegistry::TypeOf(target);
    // An unregistered target is left untouched, without a log line.
    if (!type)
        return;
    // FromObject turns the engine object into the pointer that the registry's type works on; the
    // text only labels log lines.
    Inject(*type, type->FromObject(&target), engine::Format("{0} ({1})", target.Name(), type->Name()));
}

void BaseParameters::Inject(const engine::TypeInfo& type, void* self, const std::string& text) const
{
    const std::string tag = ClassName();
    for (const auto& [property, attribute] :
         ReflectionUtils::GetInstanceAttributedProperties(type, InjectParameterAttribute::TagName))
    {
        const auto mark = InjectParameterAttribute::Of(*property);
        const std::string wanted = mark ? mark->name : std::string();
        const ParameterPtr node = (*this)[wanted];
        if (!node)
        {
            Logger::Log(tag, engine::Format("Unable to bind to {0} ({1}.{2}): No parameter {3} found", text,
                                            type.Name(), property->Name(), wanted));
            // Skipping before the store leaves the property's earlier value in place, and the
            // remaining properties are still tried.
            continue;
        }
        engine::ConvertNotes notes;
        const engine::AccessResult result =
            property->Set(type.Upcast(self, property->DeclaringType()), Handle(node), notes);
        if (result != engine::AccessResult::Ok)
        {
            Logger::Log(tag, engine::Format("Exception binding to {0} ({1}.{2}): {3}", text, type.Name(),
                                            property->Name(), Reason(result, notes)));
            continue;
        }
        // Successes are logged under their own tag, such as "Velmar.Parameters.Inject" for the
        // global set, while failures use the bare class name.
        Logger::Log(tag + ".Inject", engine::Format("{0} => {1}.{2}", wanted, type.Name(), property->Name()));
    }
}

std::vector<std::string> BaseParameters::ParameterProperties(const engine::TypeInfo& type)
{
    // Looks only at registered types and tags, so no instance of the set is needed.
    std::vector<std::string> names;
    for (const engine::MemberInfo* property : type.Members())
        if (property->Kind() == engine::MemberKind::Property && !property->IsStatic() &&
            property->HasAttribute(AutoBindAttribute::TagName) && IsNodeType(property->Type()))
            names.push_back(property->Name());
    return names;
}

} // namespace Velmar
