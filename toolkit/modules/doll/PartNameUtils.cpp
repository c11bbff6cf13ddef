/*
 * Answers questions about bones from three fixed tables: their names, their grouping by type and
 * their relative weights. Type searches the grouping, Side reads the spelling of the name, and
 * GetNormalizedMasses turns weights into shares that Doll::DistributeMass multiplies by a total
 * mass. A new PartName therefore needs an entry in the name and mass tables, and in the grouping
 * if it has a type.
 */
#include "toolkit/modules/doll/PartNameUtils.h"

#include <algorithm>
#include <array>
#include <string>

namespace TamselExtra::Doll
{
namespace
{
// Indexed by the numeric value of PartName, so the order must match the enumeration exactly.
// Bodypart::TryMatchPart also compares object names with these spellings.
constexpr std::array<std::string_view, PartNameCount> Names = {
    "None",      "Hip",         "Spine",    "Spine1",        "Spine2",   "Neck",         "Head",
    "LeftUpLeg", "LeftLeg",     "LeftFoot", "RightUpLeg",    "RightLeg", "RightFoot",    "LeftShoulder",
    "LeftArm",   "LeftForeArm", "LeftHand", "RightShoulder", "RightArm", "RightForeArm", "RightHand"};
} // namespace

const std::map<PartType, std::vector<PartName>>& PartNameUtils::typeDict()
{
    using P = PartName;
    // None is listed under no type, which is why Type falls through to PartType::None for it. The
    // table is built on the first call and shared afterwards.
    static const std::map<PartType, std::vector<PartName>> dict = {
        {PartType::Body, {P::Hip, P::Spine, P::Spine1, P::Spine2}},
        {PartType::Head, {P::Neck, P::Head}},
        {PartType::Legs, {P::LeftLeg, P::LeftUpLeg, P::LeftFoot, P::RightLeg, P::RightUpLeg, P::RightFoot}},
        {PartType::Arms,
         {P::LeftShoulder, P::LeftArm, P::LeftForeArm, P::LeftHand, P::RightShoulder, P::RightArm,
          P::RightForeArm, P::RightHand}}};
    return dict;
}

const std::map<PartName, float>& PartNameUtils::masses()
{
    using P = PartName;
    // Every PartName needs an entry, since GetNormalizedMasses looks names up with at(), which
    // throws for a missing key. Only the ratios matter: Hip is 1 of 5.18 in all, a share of about
    // 0.193.
    static const std::map<PartName, float> m = {{P::None, 0.f},
                                                {P::Hip, 1.f},
                                                {P::Spine, 0.5f},
                                                {P::Spine1, 0.5f},
                                                {P::Spine2, 0.5f},
                                                {P::Neck, 0.2f},
                                                {P::Head, 0.25f},
                                                {P::LeftUpLeg, 0.5f},
                                                {P::RightUpLeg, 0.5f},
                                                {P::LeftLeg, 0.25f},
                                                {P::RightLeg, 0.25f},
                                                {P::LeftFoot, 0.07f},
                                                {P::RightFoot, 0.07f},
                                                {P::LeftShoulder, 0.1f},
                                                {P::RightShoulder, 0.1f},
                                                {P::LeftArm, 0.1f},
                                                {P::RightArm, 0.1f},
                                                {P::LeftForeArm, 0.075f},
                                                {P::RightForeArm, 0.075f},
                                                {P::LeftHand, 0.02f},
                                                {P::RightHand, 0.02f}};
    return m;
}

std::string_view PartNameUtils::ToString(PartName name)
{
    const int i = static_cast<int>(name);
    // A value cast from outside the enumeration gives an empty view instead of reading past the
    // table.
    return i >= 0 && i < PartNameCount ? Names[static_cast<size_t>(i)] : std::string_view();
}

bool PartNameUtils::Is(PartName name, std::span<const PartName> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

PartType PartNameUtils::Type(PartName name)
{
    for (const auto& [type, names] : typeDict())
        if (Is(name, names))
            return type;
    return PartType::None;
}

PartSide PartNameUtils::Side(PartName name)
{
    const std::string_view s = ToString(name);
    // The side comes from the text alone, so renaming an entry in Names can change it. No name
    // contains both words, so the order of the two tests has no effect.
    if (s.find("Left") != std::string_view::npos)
        return PartSide::Left;
    if (s.find("Right") != std::string_view::npos)
        return PartSide::Right;
    return PartSide::None;
}

std::map<PartName, float> PartNameUtils::GetNormalizedMasses()
{
    std::vector<PartName> all;
    for (const auto& [name, mass] : masses())
        all.push_back(name);
    // The vector converts to a span, which selects the other overload rather than calling this one
    // again.
    return GetNormalizedMasses(all);
}

std::map<PartName, float> PartNameUtils::GetNormalizedMasses(std::span<const PartName> including)
{
    std::map<PartName, float> out;
    float total = 0.f;
    for (PartName n : including)
        if (!out.contains(n))
        {
            out[n] = masses().at(n);
            total += out[n];
        }
    // Dividing needs the finished total, hence the second pass. None alone totals 0 and gets 1 / 1
    // = 1, while an empty list skips the loop and returns an empty map.
    for (auto& [name, share] : out)
        share = total > 0.f ? share / total : 1.f / static_cast<float>(out.size());
    return out;
}

} // namespace TamselExtra::Doll
