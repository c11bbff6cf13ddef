#pragma once

#include "core/reflection/FieldSelector.h"

namespace engine
{
class AudioClip;
}
class SoundManager;

/// Picks one clip field of the sound manager by the name written in scene data.
class AudioClipSelector : public FieldSelector<SoundManager, engine::AudioClip*>
{
  public:
    /// The selected clip of SoundManager::Instance(); null when there is no manager, the field is not
    /// found or it holds no clip.
    engine::AudioClip* Value() override;

    static void RegisterFields(engine::TypeBuilder<AudioClipSelector>& t);
};
