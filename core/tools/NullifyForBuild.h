#pragma once

#include "core/binding/DataBinder.h"
#include "engine/object/Component.h"

/// Clears one member of a scene object for a build (a debug reference, say).
class NullifyForBuild : public engine::Component
{
  public:
    /// The member to clear.
    DataBinder::Member target;

    /// Resolves target and writes none into it, when a target object is set.
    void PrepareForBuild();

    static void RegisterFields(engine::TypeBuilder<NullifyForBuild>& t);
};
