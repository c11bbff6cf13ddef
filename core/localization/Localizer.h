#pragma once

#include "engine/content/Asset.h"
#include "engine/object/Ref.h"
#include "engine/platform/SystemLanguage.h"

#include <string_view>
#include <vector>

namespace engine
{
template <typename T> class TypeBuilder;
}

class LocaleEntry;
class LocaleResource;

/// The game's translation service: one table per supported language, the language chosen from the
/// device at the first use, and lookups in the current table with the English one behind it.
/// Loaded from the resources by the name "Localization/Localizer".
class Localizer : public engine::Asset
{
  public:
    /// The resource name of the asset.
    static constexpr const char* PATH = "Localization/Localizer";
    /// Whether the stored language choice is used at start (it is not: the device decides).
    static constexpr bool PersistSetting = false;
    /// The preference int holding the language number of the last switch.
    static constexpr const char* LanguagePrefKey = "__current_language__";

    /// One table per language, in authored order.
    std::vector<LocaleResource*> resources;

    /// The loaded and initialised asset; null when the asset is missing (logged by the loader).
    /// Unloading the resources (tests) makes the next use load and choose again.
    static Localizer* Instance();
    /// Loads the asset.
    static void Initialize();
    /// The stored preference int "__current_language__" (0 when absent).
    static int PrefLanguage();

    /// The English table, or null when there is none.
    LocaleResource* Default() const { return m_default; }
    /// The table of the current language.
    LocaleResource* Current() const { return m_current; }
    /// The current language.
    engine::SystemLanguage Language() const { return m_language; }
    /// Switches language (see SetLanguage).
    void SetLanguage(engine::SystemLanguage language);

    /// The language of every table, in table order.
    std::vector<engine::SystemLanguage> SupportedLanguages() const;
    /// True when a table of the language exists.
    bool Supported(engine::SystemLanguage language) const;
    /// The first table of the language, or null.
    LocaleResource* Get(engine::SystemLanguage language) const;
    /// The key's entry in the current table, else in the English one; null when in neither.
    const LocaleEntry* Get(std::string_view key) const;

    static void RegisterFields(engine::TypeBuilder<Localizer>& t);

  private:
    void Init();

    static engine::Ref<Localizer> instance;

    LocaleResource* m_default = nullptr;
    LocaleResource* m_current = nullptr;
    engine::SystemLanguage m_language = engine::SystemLanguage::English;
};
