/*
 * Parses content documents and converts their JSON into Values, resolving references on the way.
 * ReadJsonFile loads the text and passes it to ParseJson, which limits nesting while parsing;
 * JsonToValue then walks the tree, sending object ids through the caller's resolver and turning
 * asset and template names into named references. Conversion problems go to ConvertNotes, whose
 * path is pushed and popped around each nested value, and JsonSnippet supplies the short quotes in
 * those messages.
 */
#include "JsonValue.h"

#include "engine/platform/FileSystem.h"

#include <string>
#include <vector>

namespace engine::content
{
namespace
{
// `json` must contain idKey, because the const lookup below does not handle a missing key; the
// callers check with contains() first. The optional "component" is read from the same object as
// the id.
bool ResolveTarget(const Json& json, const char* idKey, const RefResolver* resolver, Value& out,
                   ConvertNotes& notes)
{
    const Json& id = json[idKey];
    // A null id is a valid empty reference, accepted before the resolver is needed, so it also
    // works outside documents.
    if (id.is_null())
    {
        out = Value();
        return true;
    }
    if (!id.is_string())
    {
        notes.Warn(std::string("\"") + idKey + "\" must be an object id text, got " + JsonSnippet(id));
        return false;
    }
    std::string component;
    if (auto it = json.find("component"); it != json.end())
    {
        if (!it->is_string())
        {
            notes.Warn("\"component\" must be a type name, got " + JsonSnippet(*it));
            return false;
        }
        component = it->get<std::string>();
    }
    if (!resolver)
    {
        notes.Warn("references to objects work only inside scene and template documents");
        return false;
    }
    return (*resolver)(id.get<std::string>(), component, out, notes);
}

bool NamedReference(const Json& json, const char* key, bool isTemplate, Value& out, ConvertNotes& notes)
{
    const Json& name = json[key];
    if (!name.is_string() || name.get<std::string>().empty())
    {
        notes.Warn(std::string("\"") + key + "\" must be a name, got " + JsonSnippet(name));
        return false;
    }
    const std::string text = name.get<std::string>();
    // Only template names are normalized, so "Door" becomes "Templates/Door"; asset names are kept
    // as written.
    out = Value::NamedReference(isTemplate ? NormalizeTemplateName(text) : text);
    return true;
}
} // namespace

namespace
{
bool ToValue(const Json& json, const RefResolver* resolver, Value& out, ConvertNotes& notes, int depth);
}

bool JsonToValue(const Json& json, const RefResolver* resolver, Value& out, ConvertNotes& notes)
{
    return ToValue(json, resolver, out, notes, 0);
}

namespace
{
bool ToValue(const Json& json, const RefResolver* resolver, Value& out, ConvertNotes& notes, int depth)
{
    // Parsed documents are bounded already; values built in code are held to the same bound.
    if (depth > MaxJsonDepth)
    {
        notes.Warn("values nest deeper than " + std::to_string(MaxJsonDepth) + " levels");
        return false;
    }
    switch (json.type())
    {
    case Json::value_t::null:
    case Json::value_t::discarded:
        out = Value();
        return true;
    case Json::value_t::boolean:
        out = Value(json.get<bool>());
        return true;
    case Json::value_t::number_integer:
        out = Value(static_cast<long long>(json.get<int64_t>()));
        return true;
    case Json::value_t::number_unsigned:
    {
        // Integers above INT64_MAX do not fit the signed form and become doubles, just as in
        // JsonText's plain parse.
        const uint64_t u = json.get<uint64_t>();
        out = u <= static_cast<uint64_t>(INT64_MAX) ? Value(static_cast<long long>(u))
                                                    : Value(static_cast<double>(u));
        return true;
    }
    case Json::value_t::number_float:
        out = Value(json.get<double>());
        return true;
    case Json::value_t::string:
        out = Value(json.get<std::string>());
        return true;
    case Json::value_t::binary:
        notes.Warn("binary values are not content");
        return false;
    case Json::value_t::array:
    {
        Value::List list;
        for (size_t i = 0; i < json.size(); ++i)
        {
            notes.Push("[" + std::to_string(i) + "]");
            Value item;
            const bool ok = ToValue(json[i], resolver, item, notes, depth + 1);
            // Popped before the result is checked, so the path in `notes` stays balanced when the
            // conversion gives up.
            notes.Pop();
            if (!ok)
                return false;
            list.push_back(std::move(item));
        }
        out = Value(std::move(list));
        return true;
    }
    case Json::value_t::object:
        break;
    }
    // "ref" marks a reference whatever other keys are present, since "component" may stand beside
    // it. "asset" and "template" count only as the sole key, so a record that merely has a field
    // of that name stays a record.
    if (json.contains("ref"))
        return ResolveTarget(json, "ref", resolver, out, notes);
    if (json.contains("asset") && json.size() == 1)
        return NamedReference(json, "asset", false, out, notes);
    if (json.contains("template") && json.size() == 1)
        return NamedReference(json, "template", true, out, notes);
    // An event call: { "target": id, "component": type, "method": name, "arg": value }.
    const bool isCall = json.contains("method") && json.contains("target");
    Value::Record record;
    for (auto it = json.begin(); it != json.end(); ++it)
    {
        // ResolveTarget consumes "component" together with "target", so it gets no field of its
        // own. {"target": "d1", "component": "Door", "method": "Open"} becomes a record of the
        // resolved target and the method.
        if (isCall && it.key() == "component")
            continue;
        Value item;
        notes.Push(it.key());
        const bool ok = isCall && it.key() == "target"
                            ? ResolveTarget(json, "target", resolver, item, notes)
                            : ToValue(it.value(), resolver, item, notes, depth + 1);
        notes.Pop();
        if (!ok)
            return false;
        // Appending keeps the written key order.
        record.emplace_back(it.key(), std::move(item));
    }
    out = Value(std::move(record));
    return true;
}
} // namespace

namespace
{
// Where the parser is: one frame per open object or array, so a refusal can name the path.
struct ParsePath
{
    // For an array `index` is the element being read; for an object `key` is the last key seen.
    struct Frame
    {
        bool array = false;
        size_t index = 0;
        std::string key;
    };
    std::vector<Frame> frames;

    // A value of the innermost array is complete.
    void Completed()
    {
        if (!frames.empty() && frames.back().array)
            ++frames.back().index;
    }
    // In {"a": [1, {"b": [ the frames read ".a[1].b". Keys over 40 characters are cut to 37 plus
    // dots, and a path over 300 to its first 200, dots and last 97.
    std::string Text() const
    {
        std::string text;
        for (const Frame& frame : frames)
            text += frame.array ? "[" + std::to_string(frame.index) + "]"
                                : "." + (frame.key.size() > 40 ? frame.key.substr(0, 37) + "..." : frame.key);
        // The start says where in the document, the end how the nesting goes on.
        if (text.size() > 300)
            text = text.substr(0, 200) + "..." + text.substr(text.size() - 97);
        return text.empty() ? "the top" : text;
    }
};

// Thrown out of the parser callback to stop parsing at once; it is not a std::exception, so
// ParseJson can tell it from the parser's own errors.
struct TooDeep
{
    std::string path;
};
} // namespace

bool ParseJson(std::string_view text, Json& out, std::string& error)
{
    // Loading and copying values recurses once per level, so depth is refused while parsing, before any
    // of that can run out of stack.
    ParsePath path;
    const auto guard = [&path](int, nlohmann::detail::parse_event_t event, Json& parsed)
    {
        using Event = nlohmann::detail::parse_event_t;
        switch (event)
        {
        case Event::object_start:
        case Event::array_start:
            // Checked before the push, so 256 open levels are allowed and the path names the place
            // where the 257th would start.
            if (path.frames.size() >= static_cast<size_t>(MaxJsonDepth))
                throw TooDeep{path.Text()};
            path.frames.push_back({event == Event::array_start, 0, std::string()});
            break;
        case Event::key:
            if (!path.frames.empty() && parsed.is_string())
                path.frames.back().key = parsed.get_ref<const std::string&>();
            break;
        case Event::object_end:
        case Event::array_end:
            // The closed container's own frame must go first; Completed then advances the
            // enclosing array, for which this container was one element.
            if (!path.frames.empty())
                path.frames.pop_back();
            path.Completed();
            break;
        case Event::value:
            path.Completed();
            break;
        }
        // True keeps the value; false would make the parser drop it from the result.
        return true;
    };
    try
    {
        out = Json::parse(text.begin(), text.end(), guard);
        return true;
    }
    catch (const TooDeep& deep)
    {
        error = "values nest deeper than " + std::to_string(MaxJsonDepth) + " levels at " + deep.path;
        return false;
    }
    catch (const std::exception& e)
    {
        error = e.what();
        return false;
    }
}

bool ReadJsonFile(const std::string& path, Json& out, std::string& error)
{
    std::string text;
    if (!FileSystem::ReadTextFile(path, text))
    {
        error = "can't read " + path;
        return false;
    }
    if (!ParseJson(text, out, error))
    {
        // The right side is built before the assignment, so the parser's message ends up after the
        // path.
        error = path + " is not valid JSON: " + error;
        return false;
    }
    return true;
}

std::string NormalizeTemplateName(std::string_view name)
{
    constexpr std::string_view prefix = "Templates/";
    // substr clamps to the name's length, so names shorter than the prefix are fine. A name that
    // already has the prefix is returned unchanged, so normalizing twice does no harm.
    if (name.substr(0, prefix.size()) == prefix)
        return std::string(name);
    return std::string(prefix) + std::string(name);
}

namespace
{
// Appends the start of the value's text until `out` is past `limit`: a huge value costs no more than
// its first characters, and depth is cut off before the stack is.
void AppendSnippet(const Json& json, std::string& out, size_t limit, int depth)
{
    // Also stops the recursion: once the text is past the limit, nested calls add nothing and the
    // open containers only add their closing brackets.
    if (out.size() > limit)
        return;
    if (depth > 16 && (json.is_object() || json.is_array()))
    {
        out += json.is_object() ? "{...}" : "[...]";
        return;
    }
    if (json.is_object())
    {
        out += '{';
        bool first = true;
        for (auto it = json.begin(); it != json.end() && out.size() <= limit; ++it, first = false)
        {
            if (!first)
                out += ',';
            // Dumping the key as a JSON string adds its quotes and escapes.
            out += Json(it.key()).dump() + ":";
            AppendSnippet(it.value(), out, limit, depth + 1);
        }
        out += '}';
        return;
    }
    if (json.is_array())
    {
        out += '[';
        for (size_t i = 0; i < json.size() && out.size() <= limit; ++i)
        {
            if (i > 0)
                out += ',';
            AppendSnippet(json[i], out, limit, depth + 1);
        }
        out += ']';
        return;
    }
    if (json.is_string() && json.get_ref<const std::string&>().size() > limit)
    {
        out += Json(json.get_ref<const std::string&>().substr(0, limit)).dump();
        return;
    }
    out += json.dump();
}
} // namespace

std::string JsonSnippet(const Json& json)
{
    std::string text;
    AppendSnippet(json, text, 60, 0);
    // AppendSnippet may overshoot the limit; 57 characters plus the dots bring the text back to
    // 60.
    if (text.size() > 60)
        text = text.substr(0, 57) + "...";
    return text;
}

} // namespace engine::content
