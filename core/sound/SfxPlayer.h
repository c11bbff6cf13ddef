#pragma once

#include "core/sound/AudioClipSelector.h"
#include "engine/object/Component.h"

/// Plays one clip of the sound manager from a scene event.
class SfxPlayer : public engine::Component
{
  public:
    /// The clip field of the sound manager to play.
    AudioClipSelector audioClip;

    /// Plays the selected clip once on the sound manager (an error line when there is no clip).
    void Play();

    static void RegisterFields(engine::TypeBuilder<SfxPlayer>& t);
};
