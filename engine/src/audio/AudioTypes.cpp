/*
 * Registers the audio components by name, so that documents can create them and set their
 * properties. Values go through the ordinary setters: a volume of 2 read from a document is
 * clamped to 1, just as it is from code.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/TypeRegistry.h"

namespace engine
{
namespace
{
void RegisterAudioSource(TypeBuilder<AudioSource>& t)
{
    t.Property("loop", &AudioSource::Loop, &AudioSource::SetLoop);
    t.Property("volume", &AudioSource::Volume, &AudioSource::SetVolume);
    t.Property("pitch", &AudioSource::Pitch, &AudioSource::SetPitch);
    t.Property("mute", &AudioSource::Mute, &AudioSource::SetMute);
    t.Property("playOnAwake", &AudioSource::PlayOnAwake, &AudioSource::SetPlayOnAwake);
}
} // namespace

void RegisterAudioTypes()
{
    TypeRegistry::Register<AudioSource, Component>("AudioSource", &RegisterAudioSource);
    TypeRegistry::Register<AudioListener, Component>("AudioListener");
}

} // namespace engine
