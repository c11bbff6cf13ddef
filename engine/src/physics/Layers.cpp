/*
 * Maps layer numbers to names and builds bit masks from names. One shared table, filled with the
 * defaults on first use, backs the lookups and edits, and Reset fills it again. Slots without a
 * name hold an empty string.
 */
#include "engine/physics/Layers.h"

#include "engine/core/Console.h"

#include <array>

namespace engine
{
namespace
{
std::array<std::string, Layers::Count> Defaults()
{
    std::array<std::string, Layers::Count> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, Layers::Count>& Names()
{
    static std::array<std::string, Layers::Count> names = Defaults();
    return names;
}
} // namespace

int Layers::NameToLayer(std::string_view name)
{
    // Without this check an empty name would match the first unnamed slot, which is layer 3 in the
    // defaults.
    if (name.empty())
        return -1;
    // If two layers share a name, the lower number wins.
    for (int i = 0; i < Count; ++i)
        if (Names()[i] == name)
            return i;
    return -1;
}

std::string Layers::LayerToName(int layer)
{
    return layer >= 0 && layer < Count ? Names()[layer] : std::string();
}

void Layers::SetLayerName(int layer, std::string_view name)
{
    if (layer < 0 || layer >= Count)
    {
        Console::LogError("Layers::SetLayerName: layers are 0..31");
        return;
    }
    Names()[layer] = std::string(name);
}

int Layers::GetMask(std::initializer_list<std::string_view> names)
{
    unsigned mask = 0;
    // Unknown names add no bit. "Default" and "Water" give 1 | 16 = 17 with the default table.
    for (std::string_view name : names)
        if (const int layer = NameToLayer(name); layer >= 0)
            mask |= 1u << layer;
    return static_cast<int>(mask);
}

void Layers::Reset()
{
    Names() = Defaults();
}

} // namespace engine
