#pragma once

#include "engine/content/Asset.h"

#include <string>
#include <vector>

namespace engine
{

template <typename T> class TypeBuilder;

/// Which transforms of a model an animation may touch: a list of paths below the model's root
/// ("Hip/Spine"; "" for the root itself), each switched on or off. An authored asset
/// ("AvatarMask" documents: `{ "entries": [{ "path": "...", "active": true }] }`).
class AvatarMask : public Asset
{
  public:
    /// One transform path and its switch.
    struct Entry
    {
        std::string path;
        bool active = true;
    };

    /// The entries in authored order.
    std::vector<Entry> entries;

    /// Number of entries.
    int TransformCount() const { return static_cast<int>(entries.size()); }
    /// Path of entry i ("" for an index outside the list).
    std::string GetTransformPath(int index) const;
    /// Switch of entry i (false for an index outside the list).
    bool GetTransformActive(int index) const;
    /// Appends an entry.
    void AddTransformPath(std::string path, bool active = true);

    static void RegisterFields(TypeBuilder<AvatarMask>& t);
    static void RegisterEntry(TypeBuilder<Entry>& t);
};

} // namespace engine
