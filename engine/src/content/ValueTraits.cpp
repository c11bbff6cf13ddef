/*
 * Converts C++ values to Value and back: registered records and enums, object references, scene
 * events, math types, curves and template references. Writing builds a Value directly; reading
 * returns false when the shape doesn't fit and puts details into ConvertNotes. Records go through
 * TypeRegistry, whose member entries get and set each field, and RecordFromValue adds a general
 * warning if a failed field left none. Records are read entry by entry and keep what worked, while
 * events and curves are built aside and assigned at the end, so a failed read leaves the target as
 * it was.
 */
#include "engine/content/ValueTraits.h"

#include "engine/content/AnimationCurve.h"
#include "engine/content/EnumInfo.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneEvent.h"
#include "engine/content/TemplateRef.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Text.h"

#include <cmath>

namespace engine
{
namespace
{
// Exactly n numbers in a list.
bool Floats(const Value& v, float* out, size_t n)
{
    // The size is checked before anything is written, so a list of the wrong length leaves out
    // untouched; the Color reader depends on this.
    const Value::List* list = v.Get<Value::List>();
    if (!list || list->size() != n)
        return false;
    // Slots are filled as the loop goes, so a bad element leaves the earlier ones changed. Callers
    // therefore pass a local array and build their result only on success.
    for (size_t i = 0; i < n; ++i)
    {
        auto x = (*list)[i].AsNumber();
        if (!x)
            return false;
        out[i] = static_cast<float>(*x);
    }
    return true;
}

// The texts must stay the same as those ReadWrap compares against, or a written curve loses its
// wrap mode when read back.
const char* WrapName(CurveWrap w)
{
    switch (w)
    {
    case CurveWrap::Loop:
        return "Loop";
    case CurveWrap::PingPong:
        return "PingPong";
    case CurveWrap::Clamp:
        break;
    }
    // Clamp ends up here, and so does a value outside the enumerators.
    return "Clamp";
}

// A missing key silently keeps the mode already in out. A text that matches none of the three
// exactly, including case, or a value that isn't text, also keeps it but adds a warning; the curve
// as a whole still loads.
void ReadWrap(const Value& record, std::string_view key, CurveWrap& out, ConvertNotes& notes)
{
    const Value* v = record.Find(key);
    if (!v)
        return;
    const std::string* s = v->Get<std::string>();
    if (s && *s == "Clamp")
        out = CurveWrap::Clamp;
    else if (s && *s == "Loop")
        out = CurveWrap::Loop;
    else if (s && *s == "PingPong")
        out = CurveWrap::PingPong;
    else
        notes.Warn(std::string(key) + ": expected Clamp, Loop or PingPong, got " + v->ToText());
}

// Accepts a number or a text that ParseDouble understands, so both 1.5 and the text "Infinity"
// work.
std::optional<float> CurveNumber(const Value& v)
{
    if (auto n = v.AsNumber())
        return static_cast<float>(*n);
    // JSON has no infinity; stepped tangents are written as text.
    if (const auto* s = v.Get<std::string>())
        if (auto n = ParseDouble(*s))
            return static_cast<float>(*n);
    return std::nullopt;
}
} // namespace

namespace detail
{
// Gives a readable name for messages: the registered type first, then the registered enum, and
// finally the compiler's own type name, whose spelling differs between compilers.
std::string CppTypeName(std::type_index type)
{
    if (const TypeInfo* t = TypeRegistry::FindType(type))
        return t->Name();
    if (const EnumInfo* e = TypeRegistry::FindEnum(type))
        return e->Name();
    return type.name();
}

// Builds one entry per non-static field in the order Fields gives them. An unregistered type
// yields a null Value rather than an empty record, with no warning. self must point to an object
// of exactly the given type, because Upcast starts from it.
Value RecordToValue(std::type_index type, const void* self)
{
    const TypeInfo* t = TypeRegistry::FindType(type);
    if (!t)
        return Value();
    Value::Record record;
    for (const MemberInfo* m : t->Fields())
    {
        if (m->IsStatic())
            continue;
        Value v;
        // A field may be declared by a base class whose part of the object lies at another
        // address, so the pointer is moved to the declaring type before the getter uses it. The
        // const_cast is there because Upcast takes a mutable pointer; the field is just read.
        m->Get(t->Upcast(const_cast<void*>(self), m->DeclaringType()), v);
        record.emplace_back(m->Name(), std::move(v));
    }
    return Value(std::move(record));
}

// False means that the type isn't registered or the value isn't a record. True doesn't mean that
// every entry was taken: refused ones show up in the notes. Fields without an entry aren't
// touched, so self should already hold its defaults.
bool RecordFromValue(std::type_index type, void* self, const Value& value, ConvertNotes& notes)
{
    const TypeInfo* t = TypeRegistry::FindType(type);
    if (!t)
    {
        notes.Warn(std::string("the record type ") + type.name() + " is not registered");
        return false;
    }
    const Value::Record* record = value.Get<Value::Record>();
    if (!record)
        return false;
    // Best effort per entry: a bad entry keeps its default, the others are still set.
    for (const auto& [name, entry] : *record)
    {
        // Static fields are treated like unknown ones, matching RecordToValue, which doesn't write
        // them. The skip happens before Push, so Push and Pop stay paired.
        const MemberInfo* m = t->FindField(name);
        if (!m || m->IsStatic())
        {
            notes.Warn("unknown field '" + name + "' of " + t->Name() + "; skipped");
            continue;
        }
        // The field name stays pushed while the entry is converted, so warnings raised by nested
        // conversions are added with it in place. Any new exit from this block must still reach
        // Pop.
        notes.Push(name);
        // Remembers how many warnings there were, so the general message below is added only if
        // Set failed without explaining itself. For an int field that refuses the text abc it
        // reads: expected int, got string abc; keeping the default.
        const size_t before = notes.Warnings().size();
        AccessResult r = m->Set(t->Upcast(self, m->DeclaringType()), entry, notes);
        if (r != AccessResult::Ok && notes.Warnings().size() == before)
            notes.Warn("expected " + m->Type().Name() + ", got " + Value::KindName(entry.GetKind()) + " " +
                       entry.ToText() + "; keeping the default");
        notes.Pop();
    }
    return true;
}

// Enums are written as numbers, not names, so renumbering the members changes what stored data
// means, while renaming them doesn't.
Value EnumToValue(std::type_index, int64_t value)
{
    return Value(static_cast<long long>(value));
}

// Takes either a number or a member name. out is written only on success.
bool EnumFromValue(std::type_index type, const Value& value, int64_t& out, ConvertNotes& notes)
{
    // A whole number is accepted without asking the registry, so it works for unregistered enums
    // and also for numbers that match no member. A double such as 2.0 counts as 2.
    if (auto n = value.AsInteger())
    {
        out = *n;
        return true;
    }
    const std::string* text = value.Get<std::string>();
    // Returns without a warning for other kinds; when this runs for a record field,
    // RecordFromValue supplies the message.
    if (!text)
        return false;
    const EnumInfo* e = TypeRegistry::FindEnum(type);
    if (!e)
    {
        notes.Warn(std::string("the enum ") + type.name() + " is not registered; can't read '" + *text + "'");
        return false;
    }
    auto parsed = e->Parse(*text);
    if (!parsed)
    {
        notes.Warn("'" + *text + "' is not a member of " + e->Name());
        return false;
    }
    out = *parsed;
    return true;
}

// Turns a null, an object id or an asset name into a pointer. True with a null pointer is a valid
// outcome, so callers must test both; false means a missing asset or a value that is no reference
// at all.
bool ResolveReference(const Value& value, Object*& out, ConvertNotes& notes)
{
    if (value.IsNull())
    {
        out = nullptr;
        return true;
    }
    if (const auto* ref = value.Get<Value::ObjectRef>())
    {
        // The lookup result is passed on without a null check, unlike the asset branch, which
        // reports a miss and fails.
        out = Object::FindById(ref->id);
        return true;
    }
    if (const auto* named = value.Get<Value::AssetRef>())
    {
        out = Resources::Load(named->name);
        if (!out)
        {
            notes.Warn("asset '" + named->name + "' not found");
            return false;
        }
        return true;
    }
    return false;
}

// Used when a reference was found but has the wrong type. It names the target's own type, falling
// back to the compiler's name if that type isn't registered, as in: 'Door' is a Light, not a
// Camera.
void NoteWrongTarget(const Object& target, std::type_index wanted, ConvertNotes& notes)
{
    const TypeInfo* actual = TypeRegistry::TypeOf(target);
    notes.Warn("'" + target.Name() + "' is a " +
               (actual ? actual->Name() : std::string(typeid(target).name())) + ", not a " +
               CppTypeName(wanted));
}

// Writes each persistent call as a record with target, method and an optional arg, the layout
// EventFromValue reads.
Value EventToValue(const SceneEventBase& event)
{
    Value::List calls;
    for (const PersistentCall& c : event.PersistentCalls())
    {
        Value call = Value::EmptyRecord();
        // An id of 0 means no target and is written as null, which ResolveReference reads back as
        // a null pointer.
        call.Set("target", c.target.Id() ? Value::Reference(c.target.Id()) : Value());
        call.Set("method", Value(c.method));
        // The entry is left out when there is no argument, because the reader takes the mere
        // presence of "arg" as having one. A null argument is therefore still distinct from none.
        if (c.hasArgument)
            call.Set("arg", c.argument);
        calls.push_back(std::move(call));
    }
    return Value(std::move(calls));
}

// All or nothing: one bad call fails the read and the event keeps its former calls, in contrast to
// the entry by entry reading of records.
bool EventFromValue(const Value& value, SceneEventBase& event, ConvertNotes& notes)
{
    const Value::List* list = value.Get<Value::List>();
    if (!list)
        return false;
    std::vector<PersistentCall> calls;
    for (size_t i = 0; i < list->size(); ++i)
    {
        const Value& entry = (*list)[i];
        const Value* method = entry.Find("method");
        // Find answers null for an entry that isn't a record, so that case gets this warning too.
        // The index in the message counts from zero.
        if (!method || !method->Get<std::string>())
        {
            notes.Warn("[" + ToText(static_cast<long long>(i)) + "]: a call needs a \"method\" text");
            return false;
        }
        PersistentCall call;
        call.method = *method->Get<std::string>();
        // A call without a "target" entry is accepted and keeps the default target; one that is
        // present but can't be resolved fails the whole event.
        if (const Value* target = entry.Find("target"))
        {
            Object* object = nullptr;
            if (!ResolveReference(*target, object, notes))
                return false;
            call.target = Ref<Object>(object);
        }
        // The argument is kept as a raw Value, since the parameter type of the method isn't looked
        // at here.
        if (const Value* arg = entry.Find("arg"))
        {
            call.hasArgument = true;
            call.argument = *arg;
        }
        calls.push_back(std::move(call));
    }
    // Assigned only after all entries were read, which is what protects the old calls from a
    // failure midway.
    event.SetPersistentCalls(std::move(calls));
    return true;
}
} // namespace detail

// Strict on kind: the numbers 0 and 1 and the text "true" are refused. No warning is added, so the
// caller has to report the failure.
bool ValueTraits<bool>::FromValue(const Value& v, bool& out, ConvertNotes&)
{
    const bool* b = v.Get<bool>();
    if (!b)
        return false;
    out = *b;
    return true;
}

// Numbers aren't turned into text; only a stored string is accepted.
bool ValueTraits<std::string>::FromValue(const Value& v, std::string& out, ConvertNotes&)
{
    const std::string* s = v.Get<std::string>();
    if (!s)
        return false;
    out = *s;
    return true;
}

// out becomes a view into the string held by v, not a copy, so v must stay alive and unchanged for
// as long as out is used.
bool ValueTraits<std::string_view>::FromValue(const Value& v, std::string_view& out, ConvertNotes&)
{
    const std::string* s = v.Get<std::string>();
    if (!s)
        return false;
    out = *s;
    return true;
}

// The last part is the element type, which is null here and in the other descriptions below
// because none of them is a list.
ValueType ValueTraits<Vector2>::Describe()
{
    return {ValueKind::Vector2, typeid(Vector2), nullptr};
}
Value ValueTraits<Vector2>::ToValue(const Vector2& v)
{
    return Value(v);
}
// Takes a stored Vector2 or a list of exactly two numbers, so [1, 2] becomes (1, 2) and [1, 2, 3]
// is refused. out keeps its value on failure.
bool ValueTraits<Vector2>::FromValue(const Value& v, Vector2& out, ConvertNotes&)
{
    if (const auto* same = v.Get<Vector2>())
        return out = *same, true;
    float f[2];
    if (!Floats(v, f, 2))
        return false;
    out = Vector2(f[0], f[1]);
    return true;
}

ValueType ValueTraits<Vector3>::Describe()
{
    return {ValueKind::Vector3, typeid(Vector3), nullptr};
}
Value ValueTraits<Vector3>::ToValue(const Vector3& v)
{
    return Value(v);
}
// Same rule as for Vector2 with three numbers; a Vector2 isn't widened and a Vector4 isn't cut
// down.
bool ValueTraits<Vector3>::FromValue(const Value& v, Vector3& out, ConvertNotes&)
{
    if (const auto* same = v.Get<Vector3>())
        return out = *same, true;
    float f[3];
    if (!Floats(v, f, 3))
        return false;
    out = Vector3(f[0], f[1], f[2]);
    return true;
}

ValueType ValueTraits<Vector4>::Describe()
{
    return {ValueKind::Vector4, typeid(Vector4), nullptr};
}
Value ValueTraits<Vector4>::ToValue(const Vector4& v)
{
    return Value(v);
}
// Needs all four numbers in list form; there is no default for the last one, unlike Color.
bool ValueTraits<Vector4>::FromValue(const Value& v, Vector4& out, ConvertNotes&)
{
    if (const auto* same = v.Get<Vector4>())
        return out = *same, true;
    float f[4];
    if (!Floats(v, f, 4))
        return false;
    out = Vector4(f[0], f[1], f[2], f[3]);
    return true;
}

ValueType ValueTraits<Quaternion>::Describe()
{
    return {ValueKind::Quaternion, typeid(Quaternion), nullptr};
}
Value ValueTraits<Quaternion>::ToValue(const Quaternion& v)
{
    return Value(v);
}
// The four list numbers go to the constructor in list order, and no normalising step is made here.
// Three numbers are refused, not read as angles.
bool ValueTraits<Quaternion>::FromValue(const Value& v, Quaternion& out, ConvertNotes&)
{
    if (const auto* same = v.Get<Quaternion>())
        return out = *same, true;
    float f[4];
    if (!Floats(v, f, 4))
        return false;
    out = Quaternion(f[0], f[1], f[2], f[3]);
    return true;
}

ValueType ValueTraits<Color>::Describe()
{
    return {ValueKind::Color, typeid(Color), nullptr};
}
Value ValueTraits<Color>::ToValue(const Color& v)
{
    return Value(v);
}
// The forms are tried from most to least specific: a stored Color, a Vector4, a text, then a list
// of three or four numbers.
bool ValueTraits<Color>::FromValue(const Value& v, Color& out, ConvertNotes&)
{
    if (const auto* same = v.Get<Color>())
        return out = *same, true;
    if (const auto* vec = v.Get<Vector4>())
        return out = Color(*vec), true;
    // A text is settled here: if the parser refuses it, no other form is tried.
    if (const auto* text = v.Get<std::string>())
        return TryParseHtmlString(*text, out);
    float f[4] = {0, 0, 0, 1};
    // Alpha starts at 1 for lists of three, so [1, 0, 0] becomes (1, 0, 0, 1). Trying four first
    // doesn't spoil that default, because Floats checks the length before writing.
    if (Floats(v, f, 4) || Floats(v, f, 3))
    {
        out = Color(f[0], f[1], f[2], f[3]);
        return true;
    }
    return false;
}

// Any stands for a field that holds a Value itself, so both conversions are plain copies and
// reading can't refuse a kind.
ValueType ValueTraits<Value>::Describe()
{
    return {ValueKind::Any, typeid(Value), nullptr};
}
Value ValueTraits<Value>::ToValue(const Value& v)
{
    return v;
}
bool ValueTraits<Value>::FromValue(const Value& v, Value& out, ConvertNotes&)
{
    out = v;
    return true;
}

ValueType ValueTraits<AnimationCurve>::Describe()
{
    return {ValueKind::Curve, typeid(AnimationCurve), nullptr};
}

// Each key becomes a list [time, value, inTangent, outTangent], always with all four numbers,
// while the reader also accepts shorter ones.
Value ValueTraits<AnimationCurve>::ToValue(const AnimationCurve& v)
{
    Value::List keys;
    for (const Keyframe& k : v.Keys())
        keys.push_back(
            Value(Value::List{Value(k.time), Value(k.value), Value(k.inTangent), Value(k.outTangent)}));
    Value out = Value::EmptyRecord();
    out.Set("keys", Value(std::move(keys)));
    out.Set("preWrap", Value(WrapName(v.PreWrap())));
    out.Set("postWrap", Value(WrapName(v.PostWrap())));
    return out;
}

// Bad keys fail the whole read, whereas a bad wrap mode or an unknown entry merely warns.
bool ValueTraits<AnimationCurve>::FromValue(const Value& v, AnimationCurve& out, ConvertNotes& notes)
{
    if (!v.Get<Value::Record>())
        return false;
    // Working on a copy does two jobs: entries missing from the record keep their present values,
    // and an early return leaves out unchanged.
    AnimationCurve curve = out;
    if (const Value* keysValue = v.Find("keys"))
    {
        const Value::List* keys = keysValue->Get<Value::List>();
        if (!keys)
        {
            notes.Warn("keys: expected a list of [time, value, inTangent, outTangent]");
            return false;
        }
        std::vector<Keyframe> frames;
        for (const Value& key : *keys)
        {
            const Value::List* parts = key.Get<Value::List>();
            // Time and value are required and tangents are optional, with 0 for those missing: [0,
            // 1] gives time 0, value 1 and both tangents 0.
            if (!parts || parts->size() < 2 || parts->size() > 4)
            {
                notes.Warn("keys: expected [time, value, inTangent, outTangent], got " + key.ToText());
                return false;
            }
            float f[4] = {0, 0, 0, 0};
            for (size_t i = 0; i < parts->size(); ++i)
            {
                auto n = CurveNumber((*parts)[i]);
                if (!n)
                {
                    notes.Warn("keys: expected numbers, got " + key.ToText());
                    return false;
                }
                f[i] = *n;
            }
            frames.push_back({f[0], f[1], f[2], f[3]});
        }
        // Replaces the former keys rather than adding to them, so an empty list clears the curve.
        curve.SetKeys(std::move(frames));
    }
    // The current modes are loaded first because ReadWrap leaves its argument alone when the entry
    // is missing or wrong.
    CurveWrap pre = curve.PreWrap();
    CurveWrap post = curve.PostWrap();
    ReadWrap(v, "preWrap", pre, notes);
    ReadWrap(v, "postWrap", post, notes);
    curve.SetPreWrap(pre);
    curve.SetPostWrap(post);
    // Catches misspelled names, which would otherwise be ignored without a trace.
    for (const auto& [name, entry] : *v.Get<Value::Record>())
        if (name != "keys" && name != "preWrap" && name != "postWrap")
            notes.Warn("unknown curve entry '" + name + "'; skipped");
    out = std::move(curve);
    return true;
}

ValueType ValueTraits<TemplateRef>::Describe()
{
    return {ValueKind::TemplateRef, typeid(TemplateRef), nullptr};
}

// An empty reference is written as null and any other by name, so the template's content isn't
// part of the value.
Value ValueTraits<TemplateRef>::ToValue(const TemplateRef& v)
{
    return v ? Value::NamedReference(v.Name()) : Value();
}

// Null clears the reference. Otherwise a named reference is needed, and a plain string is refused.
// No lookup or warning is made here, so a name that matches nothing isn't reported at this point.
bool ValueTraits<TemplateRef>::FromValue(const Value& v, TemplateRef& out, ConvertNotes&)
{
    if (v.IsNull())
        return out = TemplateRef(), true;
    const auto* named = v.Get<Value::AssetRef>();
    if (!named)
        return false;
    out = TemplateRef(named->name);
    return true;
}

} // namespace engine
