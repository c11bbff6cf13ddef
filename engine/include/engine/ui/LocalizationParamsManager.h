#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/object/Component.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// Shows a term of the localisation table on the Text of its object, with named parameters
/// ("{[NAME]}") filled in. It renders when it becomes enabled, when a parameter changes and, checked
/// once per frame after the per-frame callbacks, when the language or the table changed. An unknown
/// term shows as written (warned once per term).
class LocalizationParamsManager : public Component
{
  public:
    /// The term shown.
    const std::string& Term() const { return m_term; }
    void SetTerm(std::string term);
    /// Sets a parameter (added when new) and renders again when the value changed.
    void SetParameterValue(std::string_view name, std::string_view value);
    /// A parameter's value; empty when it has none.
    std::string GetParameterValue(std::string_view name) const;
    /// The text last written to the Text.
    const std::string& RenderedText() const { return m_rendered; }
    /// Writes the translated, filled-in text to the Text of the object now.
    void Render();

    static void RegisterFields(TypeBuilder<LocalizationParamsManager>& t);

  protected:
    void OnEnable() override;
    void OnLateUpdate() override;

  private:
    std::string m_term;
    std::vector<LocalizationManager::Parameter> m_parameters;
    std::string m_rendered;
    std::string m_warnedTerm;
    uint64_t m_revision = 0;
};

} // namespace engine
