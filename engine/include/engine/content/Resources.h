#pragma once

#include "engine/content/Asset.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// Assets by path name under the content folder's "Resources/" ("GlobalConfig" reads
/// Resources/GlobalConfig.json, "Localization/Localizer" Resources/Localization/Localizer.json). An asset
/// document is `{ "type": "GlobalConfig", "fields": { ... } }`. Each name is loaded once and kept; a
/// name that failed is remembered and logged once. Main thread only.
class Resources
{
  public:
    /// The asset of this name, loaded on first use; null (logged once) when missing or unreadable.
    static Asset* Load(std::string_view name);
    /// Load as a T; null (logged) when the asset is of another type.
    template <typename T> static T* Load(std::string_view name)
    {
        Asset* asset = Load(name);
        T* typed = dynamic_cast<T*>(asset);
        if (asset && !typed)
            LogWrongType(name, *asset);
        return typed;
    }
    /// Every loaded asset of type T, in load order.
    template <typename T> static std::vector<T*> FindObjectsOfTypeAll()
    {
        std::vector<T*> out;
        for (Asset* a : LoadedAssets())
            if (T* t = dynamic_cast<T*>(a))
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
