/*
 * Copies values from a data provider into members of other objects, along paths of member names
 * kept in scene data. Init resolves the names into wrappers and subscribes to the provider's
 * changes. Bind, called by hand, on enabling or by a change, walks each path from the provider's
 * data, converts the result and writes it to the target. The names are not looked up again while
 * binding, so Init has to run after the provider, a path or a target changes. The binder owns its
 * subscription and gives it up before each new one and on destruction.
 */
#include "core/binding/DataBinder.h"

#include "core/binding/IDataProvider.h"
#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"

namespace
{
using engine::MemberInfo;
using engine::MemberKind;
using engine::TypeInfo;
using engine::Value;

const char* KindText(const MemberInfo& m)
{
    switch (m.Kind())
    {
    case MemberKind::Field:
        return "Field";
    case MemberKind::Property:
        return "Property";
    case MemberKind::Method:
        return "Method";
    }
    return "";
}

// Overloads differ in their parameters; an override re-registered by a subclass does not.
bool HasOverloads(const TypeInfo& type, std::string_view name)
{
    const MemberInfo* first = nullptr;
    for (const MemberInfo* m : type.Members())
    {
        if (m->Kind() != MemberKind::Method || m->Name() != name)
            continue;
        if (!first)
        {
            first = m;
            continue;
        }
        // Comparing with the first match is enough: if all equal it, they equal each other. Run()
        // beside Run(int) differs in the count, 0 against 1, and is an overload; Run() registered
        // twice is not. The types are compared only when there is a parameter.
        const bool sameParameter =
            m->ParameterCount() == first->ParameterCount() &&
            (m->ParameterCount() == 0 || *m->ParameterType() == *first->ParameterType());
        if (!sameParameter)
            return true;
    }
    return false;
}

void LogAccessFailure(const MemberInfo& m, engine::AccessResult result, const Value& value)
{
    if (result == engine::AccessResult::Ok || result == engine::AccessResult::NotFound)
        return;
    const char* reason = result == engine::AccessResult::ReadOnly ? "has no setter" : "cannot take";
    engine::Console::LogError(engine::Format("{0}.{1} {2} the value {3}", m.DeclaringType().Name(), m.Name(),
                                             reason, value.ToText()));
}
} // namespace

// Looks for a field, then a property, then a method, so a field wins over a property of the same
// name. Returns the type of the member's value, from which the next name in a path is resolved, or
// null when nothing was found.
const engine::ValueType* DataBinder::Wrapper::Init(const TypeInfo* type, std::string_view name)
{
    // Cleared first, so that a failed lookup does not leave the member of an earlier Init in use.
    m_type = nullptr;
    m_found = nullptr;
    member = std::string(name);
    if (!type || name.empty())
        return nullptr;
    m_type = type;
    if (const MemberInfo* field = type->FindField(name))
        m_found = field;
    else if (const MemberInfo* property = type->FindProperty(name))
        m_found = property;
    else if (HasOverloads(*type, name))
        engine::Console::LogError(
            engine::Format("{0} / {1} / {2}", type->Name(), name, "Ambiguous match found."));
    else
        m_found = type->FindMethod(name);
    return m_found ? &m_found->Type() : nullptr;
}

bool DataBinder::Wrapper::IsStatic() const
{
    return m_found && m_found->IsStatic();
}

// Finds the instance to access the member on, as a pointer to the class that declares it. Needs
// m_found to be set. For a record the pointer leads into the instance held by `record`, so the
// caller has to keep that alive until the access is done.
void* DataBinder::Wrapper::SelfOn(const Value& obj, std::shared_ptr<void>& record) const
{
    const TypeInfo& declaring = m_found->DeclaringType();
    if (const auto* ref = obj.Get<Value::ObjectRef>())
    {
        // The id is looked up at each access, so an object destroyed since gives null. The class
        // is checked too, because the value may hold another type than the one the member was
        // resolved on.
        engine::Object* o = engine::Object::FindById(ref->id);
        return o && declaring.IsInstance(*o) ? declaring.FromObject(o) : nullptr;
    }
    // A record value is a copy: rebuild an instance so that properties and methods can run on it.
    if (obj.Get<Value::Record>() && m_type && (record = m_type->CreateRecord()))
    {
        engine::ConvertNotes ignored;
        if (!engine::detail::RecordFromValue(m_type->CppType(), record.get(), obj, ignored))
            return nullptr;
        // The member may be declared by a base of the record's type, so the pointer is moved to
        // that base.
        return m_type->Upcast(record.get(), declaring);
    }
    return nullptr;
}

// Reads a field or property, or calls a method without parameters and takes its result. The value
// is empty when the member was not resolved, the method wants an argument, or there is no instance
// for a non-static member.
Value DataBinder::Wrapper::GetValue(const Value& obj) const
{
    if (!m_found)
        return {};
    std::shared_ptr<void> record;
    void* self = nullptr;
    if (!m_found->IsStatic() && !(self = SelfOn(obj, record)))
        return {};
    Value out;
    if (m_found->Kind() != MemberKind::Method)
    {
        m_found->Get(self, out);
        return out;
    }
    if (m_found->ParameterCount() != 0)
        return {};
    engine::ConvertNotes ignored;
    m_found->Call(self, nullptr, out, ignored);
    return out;
}

// Writes a field or property, or passes the value to a method of exactly one parameter. A
// non-static member needs an object reference; a null or a record is skipped without a log entry.
void DataBinder::Wrapper::SetValue(const Value& obj, const Value& value) const
{
    if (!m_found)
        return;
    std::shared_ptr<void> record;
    void* self = nullptr;
    // Writing into a rebuilt record would change nothing anyone sees.
    if (!m_found->IsStatic() && (!obj.Get<Value::ObjectRef>() || !(self = SelfOn(obj, record))))
        return;
    engine::ConvertNotes notes;
    if (m_found->Kind() != MemberKind::Method)
    {
        LogAccessFailure(*m_found, m_found->Set(self, value, notes), value);
        return;
    }
    if (m_found->ParameterCount() != 1)
        return;
    Value ignored;
    LogAccessFailure(*m_found, m_found->Call(self, &value, ignored, notes), value);
}

// Unlike SetValue this also accepts a record, but the method then runs on a rebuilt copy, and what
// it changes there is lost.
void DataBinder::Wrapper::Invoke(const Value& obj) const
{
    if (!m_found || m_found->Kind() != MemberKind::Method || m_found->ParameterCount() != 0)
        return;
    std::shared_ptr<void> record;
    void* self = nullptr;
    if (!m_found->IsStatic() && !(self = SelfOn(obj, record)))
        return;
    Value ignored;
    engine::ConvertNotes notes;
    m_found->Call(self, nullptr, ignored, notes);
}

std::string DataBinder::Wrapper::ToString() const
{
    return engine::Format("Member Name: {0}\n Member: {1} ({2}) ({3})", member,
                          m_found ? m_found->Name() : "", m_found ? m_found->Type().Name() : "",
                          m_found ? KindText(*m_found) : "");
}

// Each name is looked up on the value type of the one before. For "player", "score", the first is
// sought on `type` and the second on the type that player is declared with, not on the class of
// the object found there later.
void DataBinder::WrapperChain::Init(const TypeInfo* type, const std::vector<std::string>& names)
{
    wrappers.clear();
    const TypeInfo* current = type;
    for (const std::string& name : names)
    {
        Wrapper w;
        const engine::ValueType* valueType = w.Init(current, name);
        if (!w.IsValid())
        {
            // Scene data names members by text; a misspelling must be findable from the log.
            engine::Console::LogWarning(
                current
                    ? engine::Format("Binding path stops at '{0}': {1} has no such member", name,
                                     current->Name())
                    : engine::Format(
                          "Binding path stops at '{0}': the value before it has no registered type", name));
            break;
        }
        // Null when the value's type is not registered. That does no harm at the end of a path;
        // only a further name makes it stop with the second warning.
        current = valueType ? valueType->Type() : nullptr;
        wrappers.push_back(std::move(w));
    }
}

Value DataBinder::WrapperChain::GetValue(const Value& obj) const
{
    // An empty chain returns this value unchanged, so a binding without paths gets the provider's
    // data whole.
    Value current = obj;
    for (const Wrapper& w : wrappers)
    {
        current = w.GetValue(current);
        if (current.IsNull())
            return current;
    }
    return current;
}

void DataBinder::Member::RegisterFields(engine::TypeBuilder<Member>& t)
{
    t.Field("target", &Member::target);
    t.Field("member", &Member::member);
}

std::string DataBinder::Member::ToString() const
{
    const engine::Object* o = target.Get();
    const TypeInfo* type = o ? engine::TypeRegistry::TypeOf(*o) : nullptr;
    const std::string targetText = o ? engine::Format("{0} ({1})", o->Name(), type ? type->Name() : "") : "";
    return engine::Format("Target: {0}\n{1})", targetText, wrapper.ToString());
}

// Resolves from the target's run-time class, so members of a subclass are found as well. Without a
// target the wrapper stays unresolved, and reads give an empty value while writes do nothing.
void DataBinder::Member::Init()
{
    wrapper = Wrapper();
    wrapper.Init(TargetType(), member);
}

Value DataBinder::Member::Target() const
{
    const engine::Object* o = target.Get();
    return o ? Value::Reference(o->InstanceId()) : Value();
}

const TypeInfo* DataBinder::Member::TargetType() const
{
    const engine::Object* o = target.Get();
    return o ? engine::TypeRegistry::TypeOf(*o) : nullptr;
}

bool DataBinder::Member::IsValid() const
{
    return TargetType() != nullptr && wrapper.IsValid();
}

Value DataBinder::Member::GetValue() const
{
    return wrapper.GetValue(Target());
}

void DataBinder::Member::SetValue(const Value& value) const
{
    wrapper.SetValue(Target(), value);
}

// The wrapper is not copied, so the clone needs its own Init before it can read or write.
DataBinder::Member DataBinder::Member::Clone() const
{
    Member copy;
    copy.target = target;
    copy.member = member;
    return copy;
}

void DataBinder::ProviderMember::RegisterFields(engine::TypeBuilder<ProviderMember>&) {}

// Starts from the provider's data and not from the provider object. The cast is checked because
// the reference may be unset or hold an object that is no provider.
Value DataBinder::ProviderMember::Target() const
{
    const auto* p = dynamic_cast<const IDataProvider*>(target.Get());
    return p ? p->GetData() : Value();
}

const TypeInfo* DataBinder::ProviderMember::TargetType() const
{
    const auto* p = dynamic_cast<const IDataProvider*>(target.Get());
    return p ? p->GetDataType() : nullptr;
}

// Also resolves the wrapper, so asking for the type readies the member for reading.
const engine::ValueType* DataBinder::ProviderMember::MemberType()
{
    return wrapper.Init(TargetType(), member);
}

void DataBinder::BindingTarget::RegisterFields(engine::TypeBuilder<BindingTarget>& t)
{
    t.Field("paths", &BindingTarget::paths);
    t.Field("target", &BindingTarget::target);
    t.Field("converter", &BindingTarget::converter);
}

void DataBinder::BindingTarget::Init(const TypeInfo* type)
{
    chain = WrapperChain();
    target.Init();
    chain.Init(type, paths);
}

// A null found on the path is still converted and written, so the target then gets what the
// converter makes of an empty value and does not keep its old one.
void DataBinder::BindingTarget::Bind(const Value& data)
{
    const Value value = chain.GetValue(data);
    target.SetValue(converter.Convert(value));
}

void DataBinder::RegisterFields(engine::TypeBuilder<DataBinder>& t)
{
    t.Field("description", &DataBinder::description);
    t.Field("bindOnEnable", &DataBinder::bindOnEnable);
    t.Field("flag", &DataBinder::flag);
    t.Field("provider", &DataBinder::provider);
    t.Field("targets", &DataBinder::targets);
    t.Method("Init", &DataBinder::Init);
    // Only the Bind without arguments is registered, which keeps the name free of overloads for
    // paths that end in it.
    t.Method("Bind", static_cast<void (DataBinder::*)()>(&DataBinder::Bind));
}

// The provider subscribed to, which differs from `provider` when that was changed after the last
// Init.
IDataProvider* DataBinder::ResolvedProvider() const
{
    return dynamic_cast<IDataProvider*>(m_resolved.Get());
}

// Reads `provider` and not m_resolved, which Init has just cleared when it asks for the type.
const TypeInfo* DataBinder::ProviderDataType() const
{
    const auto* p = dynamic_cast<const IDataProvider*>(provider.Get());
    return p ? p->GetDataType() : nullptr;
}

// An id of 0 means no subscription. Both members are cleared even when the provider is already
// gone, so calling this again does nothing.
void DataBinder::Unsubscribe()
{
    if (IDataProvider* p = ResolvedProvider(); p && m_subscription != 0)
        p->UnsubscribeDataChanged(m_subscription);
    m_subscription = 0;
    m_resolved.Reset();
}

void DataBinder::Init()
{
    // Without this a second Init would leave the old subscription in place, and one change would
    // bind twice. The paths are resolved before subscribing, so they are ready when the first
    // change arrives.
    Unsubscribe();
    const TypeInfo* type = ProviderDataType();
    for (BindingTarget& binding : targets)
        binding.Init(type);
    if (auto* p = dynamic_cast<IDataProvider*>(provider.Get()))
    {
        m_resolved = provider;
        // The callback holds a bare `this`, so it must be removed before the binder goes;
        // OnDestroy does that.
        m_subscription = p->SubscribeDataChanged([this](IDataProvider* changed, int flags, const Value& data)
                                                 { OnDataChanged(changed, flags, data); });
    }
}

void DataBinder::OnCreate()
{
    Init();
}

void DataBinder::OnEnable()
{
    if (bindOnEnable)
        Bind();
}

void DataBinder::OnDestroy()
{
    Unsubscribe();
}

void DataBinder::Bind()
{
    // Passes the binder's own flag, which matches itself unless it is 0; a binder with flag 0
    // binds nothing.
    if (IDataProvider* p = ResolvedProvider())
        Bind(flag, p->GetData());
}

void DataBinder::Bind(int flags, const Value& data)
{
    // One shared bit is enough: with flag 6, a change of 4 binds (4 & 6 = 4) and a change of 1
    // does not (1 & 6 = 0).
    if ((flags & flag) == 0)
        return;
    for (BindingTarget& binding : targets)
        binding.Bind(data);
}

void DataBinder::Bind(const Value& data)
{
    Bind(flag, data);
}

void DataBinder::OnDataChanged(IDataProvider*, int flags, const Value&)
{
    // Asks the provider for its data again instead of using what came with the change, so a change
    // and a Bind by hand read from the same source.
    if (IDataProvider* p = ResolvedProvider())
        Bind(flags, p->GetData());
}
