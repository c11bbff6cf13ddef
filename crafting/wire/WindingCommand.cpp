/*
 * Turns the result of a winding run into document text. Run reads a template and hands it to
 * WindDocument, which builds a scene from a copy, lets the makers generate live wires there, and
 * has WriteWires turn those wires into entries of the untouched original. The temporary objects
 * are then destroyed, the document is laid out by Indent, and Run replaces the file. Two trees are
 * in play throughout: the live scene supplies poses and materials, the document supplies
 * everything else. A failure at any stage returns false before the file is written.
 */
#include "crafting/wire/WindingCommand.h"

#include "crafting/wire/MaterialKeeper.h"
#include "crafting/wire/WindingMaker.h"
#include "crafting/wire/WireController.h"
#include "engine/content/Content.h"
#include "engine/content/JsonText.h"
#include "engine/content/Value.h"
#include "engine/core/Console.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Material.h"

#include <cmath>
#include <string>
#include <vector>

using engine::Value;
using engine::Vector3;

namespace
{
// For example 0.1234567 becomes 12345.67, rounds to 12346 and is stored as 0.12346.
double Rounded(float v)
{
    // Five decimals keep the document readable and are far below a wire's thickness.
    const double r = std::round(static_cast<double>(v) * 1e5) / 1e5;
    // Turns negative zero into plain zero: -0.000001 rounds to -0, which compares equal to 0 but
    // could be written with its sign.
    return r == 0.0 ? 0.0 : r;
}

Value Vec(Vector3 v)
{
    return Value(Value::List{Value(Rounded(v.x)), Value(Rounded(v.y)), Value(Rounded(v.z))});
}

// Every entry of a document object tree, depth first, with its object.
Value* FindByName(Value& entry, std::string_view name, int& found)
{
    Value* match = nullptr;
    if (const Value* n = entry.Find("name"); n && n->Get<std::string>() && *n->Get<std::string>() == name)
    {
        match = &entry;
        ++found;
    }
    // The search goes on after a match, so that found counts every entry of that name and the
    // caller can detect duplicates. The first match in depth-first order is the one returned.
    if (Value* children = entry.Find("children"))
        if (auto* list = children->Get<Value::List>())
            for (Value& child : *list)
                if (Value* inner = FindByName(child, name, found); inner && !match)
                    match = inner;
    return match;
}

// Ids are unique per document: each wire's copy of the template gets its own prefix.
void PrefixIds(Value& value, const std::string& prefix)
{
    if (auto* record = value.Get<Value::Record>())
    {
        for (auto& [key, inner] : *record)
        {
            // Definitions and references take the same prefix, so links inside one copy still
            // meet: with prefix "Ring.wire0.", both the id "bone1" and a ref to it become
            // "Ring.wire0.bone1". A reference to something outside the copy would be renamed as
            // well.
            if ((key == "id" || key == "ref") && inner.Get<std::string>())
                inner = Value(prefix + *inner.Get<std::string>());
            else
                PrefixIds(inner, prefix);
        }
    }
    else if (auto* list = value.Get<Value::List>())
        for (Value& inner : *list)
            PrefixIds(inner, prefix);
}

// The live object's pose and layer on its document entry, down the tree (the copy has the template's
// shape, which the live wire was built from).
void WritePoses(Value& entry, engine::SceneObject& object)
{
    engine::Transform* t = object.GetTransform();
    entry.Set("layer", Value(object.Layer()));
    // Local values, because the entry is nested under its parent in the document just as the
    // object is in the scene.
    entry.Set("position", Vec(t->LocalPosition()));
    entry.Set("rotation", Vec(t->LocalEulerAngles()));
    entry.Set("scale", Vec(t->LocalScale()));
    Value* children = entry.Find("children");
    auto* list = children ? children->Get<Value::List>() : nullptr;
    if (!list)
        return;
    // Entries and live children are paired by index, not by name, so both must keep the same
    // order. Surplus on either side is left alone.
    for (size_t i = 0; i < list->size() && i < t->ChildCount(); ++i)
        WritePoses((*list)[i], *t->GetChild(i)->GetSceneObject());
}

// Finds the fields of the first component of that type, as a pointer into the entry itself, so
// writes through it change the document. A component without fields gets an empty record first;
// null means there is no such component.
Value* ComponentFields(Value& entry, std::string_view type)
{
    Value* components = entry.Find("components");
    auto* list = components ? components->Get<Value::List>() : nullptr;
    if (!list)
        return nullptr;
    for (Value& c : *list)
        if (const Value* t = c.Find("type"); t && t->Get<std::string>() && *t->Get<std::string>() == type)
        {
            if (!c.Find("fields"))
                c.Set("fields", Value::EmptyRecord());
            return c.Find("fields");
        }
    return nullptr;
}

bool ReadDocument(const std::string& relative, Value& out)
{
    std::string text, error;
    const std::string path = engine::Content::PathOf(relative);
    if (!engine::FileSystem::ReadTextFile(path, text))
    {
        engine::Console::LogError("WindingCommand: cannot read " + path);
        return false;
    }
    if (!engine::JsonText::ParsePlain(text, out, &error))
    {
        engine::Console::LogError("WindingCommand: " + path + " is not JSON: " + error);
        return false;
    }
    return true;
}

// The document entries of the wires below one maker's parent.
bool WriteWires(Value& document, WindingMaker& maker)
{
    // The parent is set here: UpdateWinding fails without one, and WriteWires runs only after it
    // succeeded.
    const std::string parentName = maker.m_wiresParent->GetSceneObject()->Name();
    Value* objects = document.Find("objects");
    auto* roots = objects ? objects->Get<Value::List>() : nullptr;
    int found = 0;
    Value* parentEntry = nullptr;
    if (roots)
        for (Value& root : *roots)
            if (Value* match = FindByName(root, parentName, found); match && !parentEntry)
                parentEntry = match;
    // The name is the only link between the live parent and its entry. None leaves nothing to
    // write to and several would be ambiguous; past this check parentEntry is not null.
    if (found != 1)
    {
        engine::Console::LogError("WindingCommand: the wires' parent '" + parentName +
                                  "' must be named once in the " + "document, found " +
                                  std::to_string(found));
        return false;
    }
    Value wireDocument;
    std::string wireName = maker.m_wireControllerPrefab.Name();
    // Accepts the template's name with or without its folder: "Wire" and "Templates/Wire" both
    // lead to "Templates/Wire.json".
    if (!wireName.starts_with("Templates/"))
        wireName = "Templates/" + wireName;
    if (!ReadDocument(wireName + ".json", wireDocument))
        return false;
    const Value* wireObjects = wireDocument.Find("objects");
    const auto* wireList = wireObjects ? wireObjects->Get<Value::List>() : nullptr;
    if (!wireList || wireList->empty())
    {
        engine::Console::LogError("WindingCommand: the wire template has no object");
        return false;
    }
    // The keeper's materials as the document names them, to write each wire's share back by name.
    const Value* keeperMaterials = nullptr;
    MaterialKeeper* keeper = maker.m_wiresParent->GetSceneObject()->GetComponent<MaterialKeeper>();
    if (Value* fields = ComponentFields(*parentEntry, "MaterialKeeper"))
        keeperMaterials = fields->Find("m_materials");

    Value::List wires;
    const auto live = maker.m_wiresParent->GetSceneObject()->GetComponentsInChildren<WireController>();
    for (size_t i = 0; i < live.size(); ++i)
    {
        WireController* wire = live[i];
        // A fresh copy of the template's first object for each wire, so the prefix and poses of
        // one wire do not carry over to the next.
        Value entry = wireList->front();
        // Ids are unique in the whole document, and an area may have several makers, each numbering
        // its wires from 0: the parent's name keeps one maker's wires from taking another's ids (and
        // their renderers from skinning to another ring's bones).
        PrefixIds(entry, parentName + ".wire" + std::to_string(i) + ".");
        entry.Set("name", Value("Wire" + std::to_string(i)));
        WritePoses(entry, *wire->GetSceneObject());
        if (Value* fields = ComponentFields(entry, "WireController"))
        {
            fields->Set("m_localCenter", Vec(wire->m_localCenter));
            fields->Set("m_forwardVector", Vec(wire->m_forwardVector));
        }
        if (keeper && keeperMaterials && keeperMaterials->Get<Value::List>())
        {
            const auto& names = *keeperMaterials->Get<Value::List>();
            // The live list and the document's list are matched by position: if the wire uses the
            // keeper's material 2, it gets the name at index 2. The first match wins, and the
            // shorter list sets the bound.
            for (size_t m = 0; m < keeper->m_materials.size() && m < names.size(); ++m)
                if (keeper->m_materials[m].Get() == wire->SharedMaterial())
                    if (Value* fields = ComponentFields(entry, "SkinnedMeshRenderer"))
                    {
                        fields->Set("sharedMaterial", names[m]);
                        break;
                    }
        }
        wires.push_back(std::move(entry));
    }
    // Replaces the whole list of children, so winding a document again does not pile up wires.
    // Other children of the parent entry are dropped too.
    parentEntry->Set("children", Value(std::move(wires)));
    return true;
}
} // namespace

// UpdateWinding looks up "TemplateWire" by name and fails if it is unknown. Neither Run nor
// WindDocument calls this, so the caller has to do it first.
void WindingCommand::NameLayers()
{
    engine::Layers::SetLayerName(WireLayer, "Wire");
    engine::Layers::SetLayerName(TemplateWireLayer, "TemplateWire");
}

// Edits the parsed document while the scene is built from a separate copy, which keeps the
// disabled components out of the result. The output string is assigned only on success.
bool WindingCommand::WindDocument(std::string_view documentText, std::string_view label, std::string& out)
{
    Value document;
    std::string error;
    if (!engine::JsonText::ParsePlain(documentText, document, &error))
    {
        engine::Console::LogError("WindingCommand: " + std::string(label) + " is not JSON: " + error);
        return false;
    }
    // The area itself must not start playing while it is wound: its root's components stay off in the
    // copy that is built (the colliders the rays need sit below it).
    Value built = document;
    if (Value* objects = built.Find("objects"); objects && objects->Get<Value::List>())
        for (Value& root : *objects->Get<Value::List>())
            if (Value* components = root.Find("components"); components && components->Get<Value::List>())
                for (Value& c : *components->Get<Value::List>())
                    c.Set("enabled", Value(false));
    std::string builtText;
    if (!engine::JsonText::Write(built, builtText, &error))
    {
        engine::Console::LogError("WindingCommand: " + error);
        return false;
    }
    engine::Scene* previous = engine::SceneManager::ActiveScene();
    engine::Scene* scene = engine::SceneManager::CreateScene("Winding");
    const bool wasAuthoring = WireController::IsAuthoring();
    // In this mode ClearWires destroys the old wires at once instead of deferring it, so they are
    // gone before WriteWires collects the live ones. The earlier setting is put back below.
    WireController::SetAuthoring(true);
    bool ok = engine::Content::BuildSceneFromText(*scene, builtText, label);
    std::vector<WindingMaker*> makers;
    for (engine::SceneObject* root : scene->GetRootObjects())
        for (WindingMaker* maker : root->GetComponentsInChildren<WindingMaker>(true))
            makers.push_back(maker);
    if (ok && makers.empty())
    {
        engine::Console::LogError("WindingCommand: " + std::string(label) + " has no WindingMaker");
        ok = false;
    }
    // Once one maker fails, the rest are neither wound nor written. For each maker the winding
    // comes first, since WriteWires reads the wires it made.
    for (WindingMaker* maker : makers)
        ok = ok && maker->UpdateWinding() && WriteWires(document, *maker);
    // The clean-up runs after a failure as well, which is why ok is tested only once it is done.
    WireController::SetAuthoring(wasAuthoring);
    for (engine::SceneObject* root : scene->GetRootObjects())
        engine::Object::DestroyImmediate(root);
    // A tool run has no other scene, and the last one cannot be unloaded: it is left empty then.
    if (previous)
    {
        engine::SceneManager::SetActiveScene(previous);
        engine::SceneManager::UnloadScene(scene);
    }
    if (!ok)
        return false;
    std::string compact;
    if (!engine::JsonText::Write(document, compact, &error))
    {
        engine::Console::LogError("WindingCommand: " + error);
        return false;
    }
    out = Indent(compact);
    return true;
}

bool WindingCommand::Run(std::string_view templateName)
{
    const std::string path = engine::Content::PathOf("Templates/" + std::string(templateName) + ".json");
    std::string text, wound;
    if (!engine::FileSystem::ReadTextFile(path, text))
    {
        engine::Console::LogError("WindingCommand: cannot read " + path);
        return false;
    }
    // The path doubles as the label in error messages. Nothing has been written yet, so a failed
    // winding leaves the file as it was.
    if (!WindDocument(text, path, wound))
        return false;
    std::string error;
    if (!engine::FileSystem::WriteTextFileAtomic(path, wound, &error))
    {
        engine::Console::LogError("WindingCommand: cannot write " + path + ": " + error);
        return false;
    }
    engine::Console::Log("WindingCommand: wound " + path);
    return true;
}

// Works in one pass over the text and looks at neighbouring characters to spot empty objects, so
// the input must have no white space between tokens. For example {"a":[1,2],"b":{}} becomes four
// lines: the brace, "a": [1, 2], then "b": {} and the closing brace, with the middle two indented
// by two spaces.
std::string WindingCommand::Indent(std::string_view compact)
{
    std::string out;
    int depth = 0;
    bool inString = false;
    // One entry per open bracket, true for a list kept on one line; the last entry tells a comma
    // or closing bracket which layout applies.
    std::vector<bool> inlineList;
    const auto newline = [&] { out += '\n' + std::string(static_cast<size_t>(depth) * 2, ' '); };
    for (size_t i = 0; i < compact.size(); ++i)
    {
        const char c = compact[i];
        if (inString)
        {
            out += c;
            // An escape is copied together with the character after it, so an escaped quote does
            // not end the string.
            if (c == '\\' && i + 1 < compact.size())
                out += compact[++i];
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c)
        {
        case '"':
            inString = true;
            out += c;
            break;
        case '{':
        case '[':
        {
            bool flat = false;
            if (c == '[')
            {
                // A list of plain values stays on one line.
                flat = true;
                // Looks ahead to the first bracket outside a string. A nested opening one rules
                // out a single line, so in [[1,2],[3,4]] the outer list is split and the inner
                // ones are not. Tracking quotes keeps ["a[b"] on one line.
                bool quoted = false;
                for (size_t j = i + 1; j < compact.size(); ++j)
                {
                    const char d = compact[j];
                    if (quoted)
                    {
                        if (d == '\\')
                            ++j;
                        else if (d == '"')
                            quoted = false;
                        continue;
                    }
                    if (d == '"')
                        quoted = true;
                    else if (d == '[' || d == '{')
                    {
                        flat = false;
                        break;
                    }
                    else if (d == ']')
                        break;
                }
            }
            inlineList.push_back(flat);
            out += c;
            const char close = c == '{' ? '}' : ']';
            // An empty object gets no line break but still raises the depth, because its closing
            // brace lowers it again. Empty lists count as flat and never touch the depth.
            if (!flat && i + 1 < compact.size() && compact[i + 1] != close)
            {
                ++depth;
                newline();
            }
            else if (!flat)
                ++depth;
            break;
        }
        case '}':
        case ']':
        {
            const bool flat = !inlineList.empty() && inlineList.back();
            if (!inlineList.empty())
                inlineList.pop_back();
            if (!flat)
            {
                --depth;
                // A bracket right after an opening one closes an empty object and stays beside it
                // as {}.
                if (i > 0 && compact[i - 1] != '{' && compact[i - 1] != '[')
                    newline();
            }
            out += c;
            break;
        }
        case ',':
            out += c;
            if (!inlineList.empty() && inlineList.back())
                out += ' ';
            else
                newline();
            break;
        case ':':
            out += ": ";
            break;
        default:
            out += c;
        }
    }
    out += '\n';
    return out;
}
