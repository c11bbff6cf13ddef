#pragma once

#include "engine/object/Component.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra
{

/// Destroys its object, at once, in the first frame it finds the object without children.
class DestroyWhenEmpty : public engine::Component
{
  protected:
    void OnUpdate() override;
};

} // namespace TamselExtra
