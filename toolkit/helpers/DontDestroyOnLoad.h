#pragma once

#include "engine/object/Component.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra
{

/// Keeps its object (the root of its hierarchy) across single-mode scene loads.
class DontDestroyOnLoad : public engine::Component
{
  protected:
    void OnCreate() override;
};

} // namespace TamselExtra
