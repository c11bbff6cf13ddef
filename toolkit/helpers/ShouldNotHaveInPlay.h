#pragma once

#include "engine/object/Component.h"

namespace TamselExtra
{

/// An empty marker for objects that tools flag when they are found in play; it does nothing itself.
class ShouldNotHaveInPlay : public engine::Component
{
};

} // namespace TamselExtra
