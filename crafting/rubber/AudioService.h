#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <limits>
#include <vector>

namespace engine
{
class AudioClip;
class AudioSource;
} // namespace engine

/// The knife's cut sound: one of a few clips chosen when the area is made, played at a random pitch of
/// its range and never twice within `m_delay` seconds, so a stroke through packed wires does not
/// stutter.
class AudioService : public engine::Component
{
  public:
    struct AudioData
    {
        engine::Ref<engine::AudioClip> m_audioClip;
        /// Lowest and highest pitch.
        engine::Vector2 m_pitchRange{1.f, 1.f};

        engine::AudioClip* AudioClip() const { return m_audioClip.Get(); }
        engine::Vector2 PitchRange() const { return m_pitchRange; }
        static void RegisterFields(engine::TypeBuilder<AudioData>& t);
    };

    std::vector<AudioData> m_possibleDatas;
    engine::Ref<engine::AudioSource> m_audioSource;
    /// Least seconds between two cut sounds.
    float m_delay = 0.1f;

    /// Plays the chosen clip unless the last one is younger than `m_delay`; a service without entries
    /// plays nothing.
    void PlayCutSound();
    /// The entry chosen when the service was made (null without entries).
    const AudioData* CurrentData() const;
    /// Number of sounds played so far.
    int PlayedCount() const { return m_playedCount; }

    static void RegisterFields(engine::TypeBuilder<AudioService>& t);

  protected:
    void OnCreate() override;

  private:
    int m_currentData = -1;
    // The first cut always sounds, however early in the run it comes.
    float m_lastTime = -std::numeric_limits<float>::infinity();
    int m_playedCount = 0;
};
