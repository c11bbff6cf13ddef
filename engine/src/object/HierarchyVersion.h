#pragma once

#include <cstdint>

namespace engine
{

/// A count that moves whenever the shape of the object tree changes: an object attached, detached,
/// reordered, activated or deactivated, a component added, enabled, disabled or destroyed. Passes
/// that walk the tree each frame (the interface layout) compare it to skip frames where nothing moved.
class HierarchyVersion
{
  public:
    static uint64_t Current() { return Counter(); }
    static void NoteChange() { ++Counter(); }

  private:
    static uint64_t& Counter()
    {
        static uint64_t count = 0;
        return count;
    }
};

} // namespace engine
