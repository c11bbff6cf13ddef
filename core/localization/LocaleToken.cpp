/*
 * Caches a translated format and fills it with values on demand. Token rebuilds the cache only
 * while dirty is set, which the language listener and OnDisable do; Set then formats its value
 * into the cached text and writes the result to the target member.
 */
#include "core/localization/LocaleToken.h"

#include "core/binding/DataConverter.h"
#include "core/events/EventDispatcher.h"
#include "core/localization/LocaleEntry.h"
#include "core/localization/Localizer.h"
#include "core/utils/Logger.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Text.h"
#include "engine/object/SceneObject.h"

namespace
{
// Shared by OnEnable and OnDisable, so that the handler removed carries the same owner and name as
// the one added.
EventDispatcher::Handler ChangedHandler(LocaleToken* token)
{
    return EventDispatcher::Handler(token, "LocaleToken.OnLanguageChanged",
                                    [token](Velmar::EventType, const std::any&) { token->dirty = true; });
}
} // namespace

void LocaleToken::RegisterFields(engine::TypeBuilder<LocaleToken>& t)
{
    t.Field("key", &LocaleToken::key);
    t.Field("priority", &LocaleToken::priority);
    t.Field("format", &LocaleToken::format);
    t.Field("target", &LocaleToken::target);
    t.Method("Set", &LocaleToken::Set);
}

void LocaleToken::OnEnable()
{
    EventDispatcher::Instance().AddListener(Velmar::EventType::LanguageChanged, ChangedHandler(this),
                                            priority);
}

void LocaleToken::OnDisable()
{
    EventDispatcher::Instance().RemoveListener(Velmar::EventType::LanguageChanged, ChangedHandler(this));
    // With the listener gone a language change would pass unnoticed, so the next Token call must
    // look the key up again.
    dirty = true;
}

const std::string& LocaleToken::Token()
{
    if (!dirty)
        return m_token;
    const Localizer* localizer = Localizer::Instance();
    const LocaleEntry* entry = localizer ? localizer->Get(key) : nullptr;
    // An absent key is a fault of the tables; the format then shows with an empty translation.
    m_token = engine::Format(format, DataConverter::TextOf(entry ? entry->Value() : engine::Value()));
    dirty = false;
    return m_token;
}

void LocaleToken::Set(const engine::Value& data)
{
    // The member is resolved at the first call only; didInit is set whether or not the target
    // turns out valid.
    if (!didInit)
    {
        target.Init();
        didInit = true;
    }
    if (!target.IsValid())
    {
        const engine::SceneObject* object = GetSceneObject();
        Logger::Error(engine::Format("Target is not valid (gameObject={0})", object ? object->Name() : ""));
        return;
    }
    // With format "{0}" and the translation "Level {0}" the token is "Level {0}", and data whose
    // text is "5" writes "Level 5".
    target.SetValue(engine::Format(Token(), DataConverter::TextOf(data)));
}
