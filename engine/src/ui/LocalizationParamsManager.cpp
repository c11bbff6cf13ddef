/*
 * Shows a localized term, with named parameters filled in, on the Text component of the same
 * object. Changes to the term or a parameter go through Render, which looks up the translation,
 * applies the parameters and sets the label. The stored localization revision lets OnLateUpdate
 * render again only after the localization data has changed.
 */
#include "engine/ui/LocalizationParamsManager.h"

#include "engine/core/Console.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine
{

void LocalizationParamsManager::SetTerm(std::string term)
{
    m_term = std::move(term);
    Render();
}

void LocalizationParamsManager::SetParameterValue(std::string_view name, std::string_view value)
{
    auto it = std::find_if(m_parameters.begin(), m_parameters.end(),
                           [name](const LocalizationManager::Parameter& p) { return p.first == name; });
    // A new name is added even with an empty value; setting an equal value again skips the render.
    if (it == m_parameters.end())
        m_parameters.emplace_back(std::string(name), std::string(value));
    else if (it->second == value)
        return;
    else
        it->second = std::string(value);
    Render();
}

std::string LocalizationParamsManager::GetParameterValue(std::string_view name) const
{
    for (const auto& [key, value] : m_parameters)
        if (key == name)
            return value;
    return {};
}

void LocalizationParamsManager::Render()
{
    // Taken before the lookup, so a revision change during rendering is still noticed by the next
    // late update.
    m_revision = LocalizationManager::Revision();
    std::string text = m_term;
    if (std::optional<std::string> translated = LocalizationManager::GetTranslation(m_term))
        text = *translated;
    else if (!m_term.empty() && m_warnedTerm != m_term)
    {
        // Remembers just the last missing term, which keeps repeated renders from flooding the
        // log.
        m_warnedTerm = m_term;
        Console::LogWarning("Localization has no term '" + m_term + "'");
    }
    m_rendered = LocalizationManager::ApplyLocalizationParams(text, m_parameters);
    if (Text* label = GetComponent<Text>())
        label->SetText(m_rendered);
}

void LocalizationParamsManager::OnEnable()
{
    Render();
}

void LocalizationParamsManager::OnLateUpdate()
{
    if (m_revision != LocalizationManager::Revision())
        Render();
}

void LocalizationParamsManager::RegisterFields(TypeBuilder<LocalizationParamsManager>& t)
{
    t.Field("m_term", &LocalizationParamsManager::m_term);
}

} // namespace engine
