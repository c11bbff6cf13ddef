#include "engine/content/Resources.h"

#include "DocumentLoader.h"
#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Console.h"

#include <map>

namespace engine
{
namespace
{
struct Entry
{
    Asset* asset = nullptr; // null: the load failed and was logged
    uint64_t id = 0;
};

struct ResourceState
{
    std::map<std::string, Entry, std::less<>> entries;
    std::vector<std::string> order;
};

ResourceState& S()
{
    static ResourceState state;
    return state;
}

std::string ShortName(std::string_view name)
{
    const size_t slash = name.rfind('/');
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

Asset* LoadNew(const std::string& name)
{
    const std::string label = "Resources/" + name + ".json";
    content::Json doc;
    std::string error;
    if (!content::ReadJsonFile(Content::PathOf(label), doc, error))
    {
        Console::LogError("Resources: asset '" + name + "' not found (" + error + ")");
        return nullptr;
    }
    if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string())
    {
        Console::LogError(label + ": an asset document needs a \"type\" name");
        return nullptr;
    }
    const std::string typeName = doc["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::FindType(typeName);
    std::unique_ptr<Object> created = type ? type->CreateObject() : nullptr;
    if (!created || !dynamic_cast<Asset*>(created.get()))
    {
        Console::LogError(label + ": '" + typeName + "' is not a registered asset type");
        return nullptr;
    }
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

Asset* Resources::Load(std::string_view name)
{
    ResourceState& s = S();
    if (auto it = s.entries.find(name); it != s.entries.end())
    {
        if (!it->second.asset || Object::IsAlive(it->second.id))
            return it->second.asset;
        s.entries.erase(it);
    }
    const std::string key(name);
    Asset* asset = LoadNew(key);
    if (!asset)
    {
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

void Resources::Forget(const Asset& asset)
{
    ResourceState& s = S();
    for (auto it = s.entries.begin(); it != s.entries.end(); ++it)
    {
        if (it->second.asset == &asset)
        {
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
