#pragma once

#include "core/ui/AbstractDropdown.h"

#include <optional>
#include <string>
#include <vector>

namespace engine
{
class EnumInfo;
template <typename T> class TypeBuilder;
} // namespace engine

/// A dropdown of the member names of a registered enum, in the order of their values.
class EnumDropdown : public AbstractDropdown
{
  public:
    /// The enum listed (`enum` in content: its registered name).
    const engine::EnumInfo* enum_ = nullptr;

    /// The member names in value order, built at the first use after the enum was set.
    std::vector<std::string> Options() override;
    using AbstractDropdown::SetUp;
    /// Lists another enum.
    void SetUp(const engine::EnumInfo& type);

    /// The registered name of the enum (empty without one).
    std::string EnumName() const;
    /// Sets the enum by registered name (none when unknown).
    void SetEnumName(const std::string& name);

    static void RegisterFields(engine::TypeBuilder<EnumDropdown>& t);

  private:
    std::optional<std::vector<std::string>> m_options;
    const engine::EnumInfo* m_optionsOf = nullptr;
};
