#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine
{

/// The 32 object layers and their names. Defaults: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
/// 4 "Water", 5 "UI"; the other layers start unnamed.
class Layers
{
  public:
    /// Number of layers.
    static constexpr int Count = 32;

    /// The layer with this name, or -1 when no layer has it (names are case-sensitive).
    static int NameToLayer(std::string_view name);
    /// The name of a layer; empty for an unnamed layer or one outside 0..31.
    static std::string LayerToName(int layer);
    /// Names a layer (empty clears the name); a layer outside 0..31 is refused with an error line.
    static void SetLayerName(int layer, std::string_view name);
    /// The mask with the bits of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    /// Same as the list form: GetMask("Default", "Water").
    template <typename... Names> static int GetMask(const Names&... names)
    {
        return GetMask({std::string_view(names)...});
    }
    /// Back to the default names (tests).
    static void Reset();
};

} // namespace engine
