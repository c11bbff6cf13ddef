/*
 * Finds a clip by reading the chosen field of the live sound manager through reflection, afresh on
 * each call, so a replaced manager or clip is picked up.
 */
#include "core/sound/AudioClipSelector.h"

#include "core/sound/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/TypeBuilder.h"

engine::AudioClip* AudioClipSelector::Value()
{
    SoundManager* manager = SoundManager::Instance();
    if (!manager)
        return nullptr;
    const engine::MemberInfo* field = Field();
    engine::Value value;
    if (!field || !field->Get(manager, value))
        return nullptr;
    // The field carries an object id, not a pointer; an object of another type casts to null.
    const auto* ref = value.Get<engine::Value::ObjectRef>();
    return ref ? dynamic_cast<engine::AudioClip*>(engine::Object::FindById(ref->id)) : nullptr;
}

void AudioClipSelector::RegisterFields(engine::TypeBuilder<AudioClipSelector>& t)
{
    t.Field("name", &AudioClipSelector::name);
}
