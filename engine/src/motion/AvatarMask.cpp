/*
 * Keeps an ordered list of transform paths with an active flag, and registers its fields by name
 * for the type system. Reads with an index outside the list give an empty path or false rather
 * than failing.
 */
#include "engine/motion/AvatarMask.h"

#include "engine/content/TypeBuilder.h"

namespace engine
{

std::string AvatarMask::GetTransformPath(int index) const
{
    return index >= 0 && index < TransformCount() ? entries[static_cast<size_t>(index)].path : std::string();
}

bool AvatarMask::GetTransformActive(int index) const
{
    return index >= 0 && index < TransformCount() && entries[static_cast<size_t>(index)].active;
}

void AvatarMask::AddTransformPath(std::string path, bool active)
{
    entries.push_back({std::move(path), active});
}

void AvatarMask::RegisterFields(TypeBuilder<AvatarMask>& t)
{
    t.Field("entries", &AvatarMask::entries);
}

void AvatarMask::RegisterEntry(TypeBuilder<Entry>& t)
{
    t.Field("path", &Entry::path);
    t.Field("active", &Entry::active);
}

} // namespace engine
