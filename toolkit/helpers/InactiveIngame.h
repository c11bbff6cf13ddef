#pragma once

#include "engine/object/Component.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra
{

/// Deactivates its object as soon as it is created (authored objects that start hidden in play).
class InactiveIngame : public engine::Component
{
  protected:
    void OnCreate() override;
};

} // namespace TamselExtra
