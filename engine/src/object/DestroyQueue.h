#pragma once

#include <cstdint>

namespace engine
{
class Object;

/// Destructions asked for during the frame, carried out at its end (step 10 of the frame).
class DestroyQueue
{
  public:
    static void Add(Object* object, float delaySeconds);
    /// Destroys everything that is due; objects destroyed meanwhile are skipped.
    static void Flush();
    static void Reset();
};
} // namespace engine
