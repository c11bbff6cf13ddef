#pragma once

#include "engine/object/Component.h"

namespace engine
{

/// The ears of the scene: carries the master volume and the global pause of the mix. Sounds are not
/// placed in space (every source is heard as it is), so where the listener sits does not matter.
class AudioListener : public Component
{
  public:
    /// Master volume 0..1 of every voice (values outside are clamped).
    static float Volume();
    static void SetVolume(float volume);
    /// True holds the whole mix silent (voices keep advancing as when muted).
    static bool Paused();
    static void SetPaused(bool paused);
    /// The volume the mix uses now: 0 while paused. Safe from any thread.
    static float EffectiveVolume();
};

} // namespace engine
