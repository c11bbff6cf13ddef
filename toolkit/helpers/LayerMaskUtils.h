#pragma once

#include <string>
#include <vector>

namespace TamselExtra
{

/// Layer masks: their layers, names and the collision masks of the 3D and 2D physics.
class LayerMaskUtils
{
  public:
    /// The indices 0..31 of the set bits, ascending (bit 31 of a negative mask included).
    static std::vector<int> GetMaskLayers(int mask);
    /// The names of those layers, in the same order.
    static std::vector<std::string> GetMaskNames(int mask);
    /// Every layer whose collisions with `layer` the 3D physics does not ignore.
    static int GetCollisionMask(int layer);
    /// The same for the 2D physics.
    static int GetCollisionMask2D(int layer);
};

} // namespace TamselExtra
