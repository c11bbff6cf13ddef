#pragma once

#include "engine/physics/Joint.h"

namespace engine
{

/// Holds the two bodies in their rest pose relative to each other.
class FixedJoint : public Joint
{
  public:
    /// Registers the content fields.
    static void RegisterFields(TypeBuilder<FixedJoint>& type);
};

} // namespace engine
