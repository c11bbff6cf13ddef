#include "core/sound/SfxPlayer.h"

#include "core/sound/SoundManager.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Console.h"

void SfxPlayer::Play()
{
    SoundManager* manager = SoundManager::Instance();
    if (!manager)
    {
        // The scenes register the manager before anything plays; a missing one is a content fault.
        engine::Console::LogError("SfxPlayer: no SoundManager to play " + audioClip.name);
        return;
    }
    manager->PlaySfx(audioClip.Value());
}

void SfxPlayer::RegisterFields(engine::TypeBuilder<SfxPlayer>& t)
{
    t.Field("audioClip", &SfxPlayer::audioClip);
    t.Method("Play", &SfxPlayer::Play);
}
