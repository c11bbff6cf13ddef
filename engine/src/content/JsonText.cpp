/*
 * Turns Value trees into JSON text and JSON text back into Value trees. Write builds a JSON tree
 * with ToJson and then dumps it; ParsePlain parses and walks the tree with PlainValue, while Parse
 * hands the text to Content::ParseValue. Each reports failure by returning false, and the error
 * pointer of Write and ParsePlain may be null.
 */
#include "engine/content/JsonText.h"

#include "JsonValue.h"
#include "engine/content/Content.h"

#include <cmath>

namespace engine
{
namespace
{
// Recurses through lists and records and stops at the first item without a JSON form, so one
// reference deep inside makes the whole value fail. `out` may then be partly built and must not be
// used.
bool ToJson(const Value& v, content::Json& out, std::string& error)
{
    switch (v.GetKind())
    {
    case Value::Kind::Null:
        out = nullptr;
        return true;
    case Value::Kind::Bool:
        out = *v.Get<bool>();
        return true;
    case Value::Kind::Int:
        out = *v.Get<int64_t>();
        return true;
    case Value::Kind::Double:
        // The JSON library would write NaN or infinity as null, silently changing the value, so
        // they are refused here.
        if (!std::isfinite(*v.Get<double>()))
        {
            error = "a number that is not finite has no JSON form";
            return false;
        }
        out = *v.Get<double>();
        return true;
    case Value::Kind::String:
        out = *v.Get<std::string>();
        return true;
    // Vectors, quaternions and colors become bare number arrays; the type is not recorded, so
    // PlainValue reads them back as lists.
    case Value::Kind::Vector2:
        out = content::Json::array({v.Get<Vector2>()->x, v.Get<Vector2>()->y});
        return true;
    case Value::Kind::Vector3:
        out = content::Json::array({v.Get<Vector3>()->x, v.Get<Vector3>()->y, v.Get<Vector3>()->z});
        return true;
    case Value::Kind::Vector4:
        out = content::Json::array(
            {v.Get<Vector4>()->x, v.Get<Vector4>()->y, v.Get<Vector4>()->z, v.Get<Vector4>()->w});
        return true;
    case Value::Kind::Quaternion:
        out = content::Json::array(
            {v.Get<Quaternion>()->x, v.Get<Quaternion>()->y, v.Get<Quaternion>()->z, v.Get<Quaternion>()->w});
        return true;
    case Value::Kind::Color:
        out = content::Json::array(
            {v.Get<Color>()->r, v.Get<Color>()->g, v.Get<Color>()->b, v.Get<Color>()->a});
        return true;
    case Value::Kind::List:
        out = content::Json::array();
        for (const Value& item : *v.Get<Value::List>())
        {
            content::Json j;
            if (!ToJson(item, j, error))
                return false;
            out.push_back(std::move(j));
        }
        return true;
    case Value::Kind::Record:
        out = content::Json::object();
        for (const auto& [key, item] : *v.Get<Value::Record>())
        {
            content::Json j;
            if (!ToJson(item, j, error))
                return false;
            // Assigning by key means a record that repeats a key keeps only the last value, at the
            // position of the first.
            out[key] = std::move(j);
        }
        return true;
    case Value::Kind::ObjectRef:
    case Value::Kind::AssetRef:
    case Value::Kind::Shared:
        break;
    }
    error = "a reference has no JSON form";
    return false;
}
} // namespace

bool JsonText::Write(const Value& value, std::string& out, std::string* error)
{
    content::Json json;
    std::string message;
    if (!ToJson(value, json, message))
    {
        if (error)
            *error = message;
        return false;
    }
    try
    {
        // Assigned only once the dump has succeeded, so a failed Write leaves the caller's `out`
        // untouched.
        out = json.dump();
    }
    catch (const std::exception& e)
    {
        // Text that is not UTF-8 cannot be written as JSON.
        if (error)
            *error = e.what();
        return false;
    }
    return true;
}

namespace
{
// Gives no meaning to special keys: {"asset": "X"} stays a record with one text field, whereas
// JsonToValue would make it a reference.
Value PlainValue(const content::Json& json)
{
    switch (json.type())
    {
    case content::Json::value_t::boolean:
        return Value(json.get<bool>());
    case content::Json::value_t::number_integer:
        return Value(static_cast<long long>(json.get<int64_t>()));
    // The parser stores every non-negative integer as unsigned, so an ordinary 5 arrives here. Up
    // to INT64_MAX it stays an integer; from 9223372036854775808 on it becomes a double and may
    // lose its last digits.
    case content::Json::value_t::number_unsigned:
    {
        const uint64_t u = json.get<uint64_t>();
        return u <= static_cast<uint64_t>(INT64_MAX) ? Value(static_cast<long long>(u))
                                                     : Value(static_cast<double>(u));
    }
    case content::Json::value_t::number_float:
        return Value(json.get<double>());
    case content::Json::value_t::string:
        return Value(json.get<std::string>());
    case content::Json::value_t::array:
    {
        Value::List list;
        for (const auto& item : json)
            list.push_back(PlainValue(item));
        return Value(std::move(list));
    }
    case content::Json::value_t::object:
    {
        Value::Record record;
        for (auto it = json.begin(); it != json.end(); ++it)
            record.emplace_back(it.key(), PlainValue(it.value()));
        return Value(std::move(record));
    }
    // Null ends up here and becomes an empty Value.
    default:
        return Value();
    }
}
} // namespace

bool JsonText::ParsePlain(std::string_view text, Value& out, std::string* error)
{
    content::Json doc;
    std::string message;
    // The parser bounds the nesting, so the walk below stays shallow.
    if (!content::ParseJson(text, doc, message))
    {
        if (error)
            *error = message;
        return false;
    }
    out = PlainValue(doc);
    return true;
}

bool JsonText::Parse(std::string_view text, Value& out, std::string* error)
{
    return Content::ParseValue(text, out, error);
}

} // namespace engine
