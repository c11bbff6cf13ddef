#pragma once

#include <string>

namespace engine
{
class TypeInfo;
template <typename T> class TypeBuilder;
} // namespace engine

/// The texts that name parameters. Registered as static fields in declaration order, so the
/// duplicate check walks them as they stand here.
class Names
{
  public:
    static inline const std::string One = "__One__";
    static inline const std::string Zero = "__Zero__";
    static inline const std::string VideoGoldMultiplier = "VideoGoldMultiplier";
    static inline const std::string GoldMultiplierFinal = "GoldMultiplier";
    static inline const std::string TapSpeedMultiplier = "TapSpeedMultiplier";
    static inline const std::string VideoSpeedMultiplier = "VideoSpeedMultiplier";
    static inline const std::string SpeedMultiplierFinal = "SpeedMultiplierFinal";
    static inline const std::string CostReducer = "CostReducer";

    /// Error line of a repeated value: {0} the field's name, {1} the value.
    static constexpr const char* DuplicateMessage = "Duplicate value: field {0}, value {1}";

    /// The duplicate check over this table (run by every parameter set's construction).
    static void ValidateProperties();
    /// The duplicate check over any table's static text fields, public and non-public, in
    /// declaration order: one console error per value seen before.
    static void ValidateProperties(const engine::TypeInfo& table);

    static void RegisterFields(engine::TypeBuilder<Names>& t);
};
