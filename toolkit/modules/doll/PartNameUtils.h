#pragma once

#include "toolkit/modules/doll/PartName.h"

#include <map>
#include <span>
#include <string_view>
#include <vector>

namespace TamselExtra::Doll
{

/// Grouping, sides and relative masses of the bones.
class PartNameUtils
{
  public:
    PartNameUtils() = delete;

    /// Bone names of each type, in their fixed order.
    static const std::map<PartType, std::vector<PartName>>& typeDict();
    /// Relative mass of every bone (5.18 in all).
    static const std::map<PartName, float>& masses();

    /// The enumeration name ("LeftForeArm").
    static std::string_view ToString(PartName name);
    /// Whether name is among names.
    static bool Is(PartName name, std::span<const PartName> names);
    static PartType Type(PartName name);
    static PartSide Side(PartName name);
    /// Every bone's relative mass as a share of the total.
    static std::map<PartName, float> GetNormalizedMasses();
    /// The bones in `including`, each as a share of their total; equal shares when they weigh
    /// nothing in total (a list of None alone), so no share is not-a-number.
    static std::map<PartName, float> GetNormalizedMasses(std::span<const PartName> including);
};

} // namespace TamselExtra::Doll
