#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

namespace engine
{
class Dropdown;
template <typename T> class TypeBuilder;
} // namespace engine

/// A development-panel dropdown filled from an option list that a subclass gives.
class AbstractDropdown : public engine::Component
{
  public:
    /// The interface dropdown filled.
    engine::Ref<engine::Dropdown> dropdown;

    /// The option texts.
    virtual std::vector<std::string> Options() = 0;
    /// Replaces the dropdown's options by Options().
    virtual void SetUp();

    static void RegisterFields(engine::TypeBuilder<AbstractDropdown>& t);
};
