#pragma once

#include "engine/audio/AudioClip.h"

#include <string>

namespace engine
{
template <typename T> class TypeBuilder;
}

/// A sound clip authored as an asset document that names a WAV file inside the content folder
/// (`{ "type": "SoundClip", "fields": { "file": "Sounds/button.wav" } }`).
class SoundClip : public engine::AudioClip
{
  public:
    /// The WAV file, relative to the content folder.
    const std::string& File() const { return m_file; }
    /// Names the WAV file and loads it; a file that cannot be read leaves the clip silent (logged).
    void SetFile(const std::string& file);

    static void RegisterFields(engine::TypeBuilder<SoundClip>& t);

  private:
    std::string m_file;
};
