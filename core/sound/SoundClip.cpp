#include "core/sound/SoundClip.h"

#include "engine/content/Content.h"
#include "engine/content/TypeBuilder.h"

void SoundClip::SetFile(const std::string& file)
{
    m_file = file;
    // TryLoadWav writes its own error line and leaves the clip as it was on failure.
    engine::AudioClip::TryLoadWav(engine::Content::PathOf(file), *this);
}

void SoundClip::RegisterFields(engine::TypeBuilder<SoundClip>& t)
{
    t.Property("file", &SoundClip::File, &SoundClip::SetFile);
}
