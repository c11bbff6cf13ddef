/*
 * Loads named assets on first request and gives the same instance back while it lives. On a miss,
 * Load calls LoadNew, which reads a JSON document, or falls back to a PNG, and takes one of two
 * routes: a registered kind loader makes the asset from converted fields, or a registered type is
 * created first and filled afterwards. Both routes record the asset in one shared map and an order
 * list, which LoadedAssets, Forget and UnloadAll work on. Failed names are recorded too, so asking
 * again gives null without another read until UnloadAll.
 */
#include "engine/content/Resources.h"

#include "DocumentLoader.h"
#include "engine/content/AssetFields.h"
#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Console.h"
#include "engine/platform/FileSystem.h"

#include <map>

namespace engine
{
namespace
{
struct Entry
{
    Asset* asset = nullptr; // null: the load failed and was logged
    // Tested with Object::IsAlive before the pointer is handed out, because a pointer alone can't
    // tell that the asset was destroyed elsewhere.
    uint64_t id = 0;
};

struct ResourceState
{
    // The transparent comparison lets Load search with a string_view without building a string.
    std::map<std::string, Entry, std::less<>> entries;
    // Keeps the order of loading, which the map loses by sorting on the name.
    std::vector<std::string> order;
};

// Built on first use, so it also works when called during the static initialization of another
// source file.
ResourceState& S()
{
    static ResourceState state;
    return state;
}

// Keeps what follows the last slash: "icons/star" gives "star", and a name without a slash stays
// whole.
std::string ShortName(std::string_view name)
{
    const size_t slash = name.rfind('/');
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

// Registration state like the type registry: kept across resets.
std::map<std::string, Resources::KindLoader, std::less<>>& Kinds()
{
    static std::map<std::string, Resources::KindLoader, std::less<>> kinds;
    return kinds;
}

// The asset exists only once the loader returns, so unlike the second route in LoadNew, a
// reference cycle can't resolve to it.
Asset* LoadKind(const std::string& name, const std::string& typeName, const Resources::KindLoader& loader,
                Value::Record fields, const std::string& label)
{
    // A placeholder entry: a document that (through others) names itself reads as missing, not as an
    // endless descent.
    S().entries[name] = {};
    Asset* asset = nullptr;
    {
        AssetFields reader(typeName, std::move(fields), label);
        asset = loader(reader);
    }
    // The placeholder stays in the map on failure, so the name keeps reading as missing.
    if (!asset)
    {
        Console::LogError(label + ": no " + typeName + " could be made");
        return nullptr;
    }
    asset->SetName(ShortName(name));
    S().entries[name] = {asset, asset->InstanceId()};
    S().order.push_back(name);
    return asset;
}

Asset* LoadNew(const std::string& name)
{
    const std::string label = "Resources/" + name + ".json";
    const std::string image = "Resources/" + name + ".png";
    // The image counts only when no JSON document exists, so a document can override how a texture
    // is made. If no loader is registered for the type, the code goes on to the JSON read, which
    // reports the missing file.
    if (!FileSystem::Exists(Content::PathOf(label)) && FileSystem::Exists(Content::PathOf(image)))
        if (auto kind = Kinds().find("Texture2D"); kind != Kinds().end())
            return LoadKind(name, "Texture2D", kind->second, Value::Record{{"file", Value(image)}}, image);
    content::Json doc;
    std::string error;
    if (!content::ReadJsonFile(Content::PathOf(label), doc, error))
    {
        Console::LogError("Resources: asset '" + name + "' not found (" + error + ")");
        return nullptr;
    }
    // The key is indexed only after the document is known to be an object that has it, so the
    // order of these tests matters.
    if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string())
    {
        Console::LogError(label + ": an asset document needs a \"type\" name");
        return nullptr;
    }
    const std::string typeName = doc["type"].get<std::string>();
    // A kind loader takes precedence over a registered type of the same name.
    if (auto kind = Kinds().find(typeName); kind != Kinds().end())
    {
        Value::Record fields;
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "type" && it.key() != "fields")
                Console::LogWarning(label + ": unknown key '" + it.key() + "'; skipped");
        if (auto it = doc.find("fields"); it != doc.end() && !it->is_object())
            Console::LogWarning(label + ": \"fields\" must be an object");
        else if (it != doc.end())
        {
            for (auto f = it->begin(); f != it->end(); ++f)
            {
                // Fresh notes for each field keep one field's warnings from showing up under the
                // next. A value that doesn't convert is left out of the record, and the other
                // fields still load.
                ConvertNotes notes;
                notes.Push(typeName);
                notes.Push(f.key());
                Value value;
                if (content::JsonToValue(f.value(), nullptr, value, notes))
                    fields.emplace_back(f.key(), std::move(value));
                else
                    notes.Warn("keeping the default");
                for (const std::string& w : notes.Warnings())
                    Console::LogWarning(label + ": " + w);
            }
        }
        return LoadKind(name, typeName, kind->second, std::move(fields), label);
    }
    const TypeInfo* type = TypeRegistry::FindType(typeName);
    std::unique_ptr<Object> created = type ? type->CreateObject() : nullptr;
    // Proves the static_cast below; on failure the unique_ptr frees an object of the wrong type.
    if (!created || !dynamic_cast<Asset*>(created.get()))
    {
        Console::LogError(label + ": '" + typeName + "' is not a registered asset type");
        return nullptr;
    }
    // Ownership leaves the unique_ptr here, so the asset lives until something destroys it, as
    // UnloadAll does.
    auto* asset = static_cast<Asset*>(created.release());
    asset->SetName(ShortName(name));
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "type" && it.key() != "fields")
            Console::LogWarning(label + ": unknown key '" + it.key() + "'; skipped");
    // Listed before its fields are read, so assets that reference each other resolve to this instance.
    S().entries[name] = {asset, asset->InstanceId()};
    S().order.push_back(name);
    if (auto it = doc.find("fields"); it != doc.end())
    {
        if (it->is_object())
            content::DocumentLoader::ApplyFields(*asset, *type, *it, label, nullptr);
        else
            Console::LogWarning(label + ": \"fields\" must be an object");
    }
    return asset;
}
} // namespace

// Registering a name again replaces its loader for later loads; assets already made are not
// touched.
void Resources::RegisterKind(std::string_view typeName, KindLoader loader)
{
    Kinds()[std::string(typeName)] = std::move(loader);
}

Asset* Resources::Load(std::string_view name)
{
    ResourceState& s = S();
    if (auto it = s.entries.find(name); it != s.entries.end())
    {
        // A null asset is a remembered failure and is returned as it is; a destroyed asset is
        // dropped and loaded anew.
        if (!it->second.asset || Object::IsAlive(it->second.id))
            return it->second.asset;
        s.entries.erase(it);
    }
    const std::string key(name);
    Asset* asset = LoadNew(key);
    if (!asset)
    {
        // Also covers failures that come before LoadKind sets its placeholder, such as a missing
        // file.
        s.entries[key] = {};
        return nullptr;
    }
    asset->m_resourceName = key;
    return asset;
}

std::vector<Asset*> Resources::LoadedAssets()
{
    std::vector<Asset*> out;
    for (const std::string& name : S().order)
        if (auto it = S().entries.find(name); it != S().entries.end() && it->second.asset)
            if (Object::IsAlive(it->second.id))
                out.push_back(it->second.asset);
    return out;
}

// Ids are gathered and the tables emptied before anything is destroyed, because destruction may
// run code that comes back here and changes the map. The lookup by id skips assets that went away
// in the meantime.
void Resources::UnloadAll()
{
    ResourceState& s = S();
    std::vector<uint64_t> ids;
    for (const auto& [name, e] : s.entries)
        if (e.asset)
            ids.push_back(e.id);
    s.entries.clear();
    s.order.clear();
    for (uint64_t id : ids)
        if (Object* o = Object::FindById(id))
            Object::DestroyImmediate(o);
}

// Finds the entry by address and leaves the asset itself alive; the next Load of that name makes a
// new one.
void Resources::Forget(const Asset& asset)
{
    ResourceState& s = S();
    for (auto it = s.entries.begin(); it != s.entries.end(); ++it)
    {
        if (it->second.asset == &asset)
        {
            // Must come before the map erase, which would destroy the name that it->first refers
            // to.
            std::erase(s.order, it->first);
            s.entries.erase(it);
            return;
        }
    }
}

void Resources::LogWrongType(std::string_view name, const Asset& asset)
{
    const TypeInfo* type = TypeRegistry::TypeOf(asset);
    Console::LogError("Resources: asset '" + std::string(name) + "' is a " +
                      (type ? type->Name() : std::string("unregistered type")) + ", not the type asked for");
}

} // namespace engine
