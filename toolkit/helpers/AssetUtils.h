#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Resources.h"
#include "engine/math/Color.h"
#include "engine/object/SceneObject.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Object;
class Texture2D;
} // namespace engine

namespace TamselExtra
{

/// Asset paths and texture pixels.
class AssetUtils
{
  public:
    /// The data path cut before its first "/Assets", joined with relativePath; a data path without
    /// "/Assets" (the runtime's content folder has none) is joined whole.
    static std::string ConvertPathToAbsolute(std::string_view relativePath);
    /// "Assets" + the rest when absolutePath starts with the data path; else the part from the last
    /// "Assets/" on; else (neither) the path unchanged.
    static std::string ConvertPathToRelative(std::string_view absolutePath);

    /// Every loaded object of type T: the loaded assets and the scene objects' components, inactive
    /// ones included.
    template <typename T> static std::vector<T*> FindAllAssets()
    {
        std::vector<T*> out;
        if constexpr (std::is_base_of_v<engine::Asset, T>)
            out = engine::Resources::FindObjectsOfTypeAll<T>();
        else if constexpr (std::is_base_of_v<engine::Component, T>)
            out = engine::SceneObject::FindObjectsOfType<T>(true);
        return out;
    }
    /// Every component of type T on every loaded scene object, in one list.
    template <typename T> static std::vector<T*> FindAllAssetComponents()
    {
        return engine::SceneObject::FindObjectsOfType<T>(true);
    }
    /// An editor bookkeeping call; nothing in the running game.
    static void SetDirty(engine::Object* obj) { (void)obj; }
    /// The texture's pixels; an unreadable texture is copied through a temporary render target first
    /// (the active target is restored). Empty for a missing texture.
    static std::vector<engine::Color> GetTexturePixelsSafe(const engine::Texture2D* tex);
};

} // namespace TamselExtra
