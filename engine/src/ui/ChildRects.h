#pragma once

#include "engine/object/CastCache.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

/// Calls `fn` with the rect transform of each child of `object` in sibling order, skipping children
/// with a plain transform; straight from the object's child list, which the layout walks all over.
template <typename Fn> void ForEachChildRect(const SceneObject& object, Fn&& fn)
{
    for (size_t i = 0; i < object.ChildCount(); ++i)
        if (auto* rt = CachedCast<RectTransform*>(object.Child(i)->GetTransform()))
            fn(*rt);
}

} // namespace engine
