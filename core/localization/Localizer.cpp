/*
 * Holds the language tables and decides which one answers a lookup. The first Instance call loads
 * the asset and runs Init, which takes the English table as default and then switches to the
 * device's language or a substitute. SetLanguage swaps the table, stores the choice and only then
 * announces it, so listeners already read the new translations.
 */
#include "core/localization/Localizer.h"

#include "core/events/EventDispatcher.h"
#include "core/localization/LocaleResource.h"
#include "core/utils/Logger.h"
#include "engine/content/Resources.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Text.h"
#include "engine/localization/SystemLanguageNames.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"

#include <algorithm>

engine::Ref<Localizer> Localizer::instance;

void Localizer::RegisterFields(engine::TypeBuilder<Localizer>& t)
{
    t.Field("resources", &Localizer::resources);
    t.Method("SetLanguage", &Localizer::SetLanguage);
}

Localizer* Localizer::Instance()
{
    if (!instance)
    {
        // The static is assigned before Init runs, because Init dispatches LanguageChanged and a
        // listener calling Instance from there must find it set instead of loading again. A failed
        // load leaves it null, and the next call tries once more.
        instance = engine::Resources::Load<Localizer>(PATH);
        if (instance)
            instance->Init();
    }
    return instance.Get();
}

void Localizer::Initialize()
{
    Instance();
}

int Localizer::PrefLanguage()
{
    return engine::Preferences::GetInt(LanguagePrefKey, 0);
}

void Localizer::Init()
{
    using engine::SystemLanguage;
    m_language = SystemLanguage::English;
    // English is current from the outset, so lookups keep a table even if the switch at the end
    // fails.
    m_default = m_current = Get(SystemLanguage::English);
    // Read but not used: the device's language decides at every start.
    [[maybe_unused]] const int stored = PrefLanguage();
    SystemLanguage language = engine::Application::SystemLanguage();
    if (!Supported(language))
    {
        language = engine::Application::SystemLanguage();
        // A device in traditional Chinese without a table of its own gets the simplified one when
        // that exists; other unsupported languages fall through to English.
        if (language == SystemLanguage::ChineseTraditional)
            language = SystemLanguage::ChineseSimplified;
        if (!Supported(language))
            language = SystemLanguage::English;
    }
    SetLanguage(language);
}

void Localizer::SetLanguage(engine::SystemLanguage language)
{
    LocaleResource* table = Get(language);
    // An unsupported language leaves the table, the stored preference and m_language as they were,
    // and no event is sent.
    if (!table)
    {
        Logger::Error(engine::Format("Language {0} not supported", engine::SystemLanguageName(language)));
        return;
    }
    m_current = table;
    engine::Preferences::SetInt(LanguagePrefKey, static_cast<int>(language));
    m_language = language;
    // There is no test for an unchanged language, so setting the current one again dispatches as
    // well.
    EventDispatcher::Instance().Dispatch(Velmar::EventType::LanguageChanged, std::any());
    Logger::Log(engine::Format("Set language {0}", engine::SystemLanguageName(language)));
}

std::vector<engine::SystemLanguage> Localizer::SupportedLanguages() const
{
    std::vector<engine::SystemLanguage> languages;
    for (const LocaleResource* r : resources)
        if (engine::IsAlive(r))
            languages.push_back(r->language);
    return languages;
}

bool Localizer::Supported(engine::SystemLanguage language) const
{
    return Get(language) != nullptr;
}

LocaleResource* Localizer::Get(engine::SystemLanguage language) const
{
    // IsAlive comes first in the test, so the language of a dead table is not read.
    const auto it = std::find_if(resources.begin(), resources.end(),
                                 [language](const LocaleResource* r)
                                 { return engine::IsAlive(r) && r->language == language; });
    return it == resources.end() ? nullptr : *it;
}

const LocaleEntry* Localizer::Get(std::string_view key) const
{
    // Both tables are held as raw pointers, hence the check for life before each use.
    if (engine::IsAlive(m_current))
        if (const LocaleEntry* e = m_current->Get(key))
            return e;
    return engine::IsAlive(m_default) ? m_default->Get(key) : nullptr;
}
