#pragma once

#include "engine/content/Asset.h"
#include "engine/object/CastCache.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class AssetFields;

/// Assets by path name under the content folder's "Resources/" ("GlobalConfig" reads
/// Resources/GlobalConfig.json, "Localization/Localizer" Resources/Localization/Localizer.json). An asset
/// document is `{ "type": "GlobalConfig", "fields": { ... } }`. Each name is loaded once and kept; a
/// name that failed is remembered and logged once. Main thread only.
///
/// Asset kinds that build their object from the fields (meshes, textures, materials, animation data)
/// register a kind loader; a name with no document but a PNG image ("Textures/Paper" for
/// Resources/Textures/Paper.png) loads as the "Texture2D" kind with that file.
class Resources
{
  public:
    /// Builds an asset of a kind from its document's fields; null only when nothing can be made
    /// (bad entries keep their defaults with a warning).
    using KindLoader = std::function<Asset*(AssetFields& fields)>;
    /// Registers the loader of a kind named like its registered type; again replaces it.
    static void RegisterKind(std::string_view typeName, KindLoader loader);

    /// The asset of this name, loaded on first use; null (logged once) when missing or unreadable.
    static Asset* Load(std::string_view name);
    /// Load as a T; null (logged) when the asset is of another type.
    template <typename T> static T* Load(std::string_view name)
    {
        Asset* asset = Load(name);
        T* typed = CachedCast<T*>(asset);
        if (asset && !typed)
            LogWrongType(name, *asset);
        return typed;
    }
    /// Every loaded asset of type T, in load order.
    template <typename T> static std::vector<T*> FindObjectsOfTypeAll()
    {
        std::vector<T*> out;
        for (Asset* a : LoadedAssets())
            if (T* t = CachedCast<T*>(a))
                out.push_back(t);
        return out;
    }
    /// Every loaded asset, in load order.
    static std::vector<Asset*> LoadedAssets();
    /// Destroys every loaded asset and forgets failed names (tests, quit).
    static void UnloadAll();

  private:
    friend class Asset;
    static void Forget(const Asset& asset);
    static void LogWrongType(std::string_view name, const Asset& asset);
};

} // namespace engine
