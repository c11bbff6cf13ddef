#pragma once

#include <cstdint>

namespace engine
{

/// Bits that tell the editor and the asset bookkeeping how to treat a scene object; the runtime only
/// stores them. Values match the stored bit set (61 is HideAndDontSave).
enum class HideFlags : uint32_t
{
    None = 0,
    HideInHierarchy = 1,        ///< not listed in the hierarchy view
    HideInInspector = 2,        ///< not shown in the inspector
    DontSaveInEditor = 4,       ///< not saved with the scene in the editor
    NotEditable = 8,            ///< not editable in the inspector
    DontSaveInBuild = 16,       ///< left out of a build
    DontUnloadUnusedAsset = 32, ///< kept when unused assets are unloaded
    DontSave = 52,              ///< DontSaveInEditor | DontSaveInBuild | DontUnloadUnusedAsset
    HideAndDontSave = 61        ///< HideInHierarchy | DontSave | NotEditable
};

constexpr HideFlags operator|(HideFlags a, HideFlags b)
{
    return static_cast<HideFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr HideFlags operator&(HideFlags a, HideFlags b)
{
    return static_cast<HideFlags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}

} // namespace engine
