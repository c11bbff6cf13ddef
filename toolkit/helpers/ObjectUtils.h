#pragma once

#include "engine/object/SceneObject.h"

#include <vector>

namespace TamselExtra
{

/// Lookups over the active scene's objects.
class ObjectUtils
{
  public:
    /// For each root object of the active scene in order, its first T on it or its descendants
    /// (inactive ones included); the first alive one, or null.
    template <typename T> static T* GetSceneObjectOfType()
    {
        for (engine::SceneObject* root : ActiveSceneRoots())
            if (T* found = root->GetComponentInChildren<T>(true); engine::IsAlive(found))
                return found;
        return nullptr;
    }

  private:
    static std::vector<engine::SceneObject*> ActiveSceneRoots();
};

} // namespace TamselExtra
