#pragma once

#include "core/localization/LocaleEntry.h"
#include "engine/content/Asset.h"
#include "engine/platform/SystemLanguage.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
template <typename T> class TypeBuilder;
}

/// The translation table of one language, in named groups of entries.
class LocaleResource : public engine::Asset
{
  public:
    /// A named group of entries.
    class Category
    {
      public:
        /// The group's name.
        std::string name;
        /// The entries in authored order.
        std::vector<LocaleEntry> translations;

        /// The entries.
        std::vector<LocaleEntry>& Translations() { return translations; }
        /// The first entry with this key, or null.
        const LocaleEntry* Get(std::string_view key) const;
        /// Copies entry's data into the entry of key, or appends a new entry with key and a copy of
        /// the data. A table index built before is not rebuilt.
        void Set(std::string_view key, const LocaleEntry& entry);

        static void RegisterFields(engine::TypeBuilder<Category>& t);
    };

    /// The table's language.
    engine::SystemLanguage language = engine::SystemLanguage::English;
    /// The groups in authored order.
    std::vector<Category> categories;

    /// The groups.
    std::vector<Category>& Categories() { return categories; }
    /// Every entry by key, from the index built at the first lookup out of the groups in order (the
    /// first of a repeated key is kept). Entries appended afterwards are not indexed; the pointers are
    /// valid until the table changes.
    std::map<std::string, const LocaleEntry*, std::less<>> Entries() const;
    /// True when the table has the key.
    bool Contains(std::string_view key) const;
    /// The entry of key, or null.
    const LocaleEntry* Get(std::string_view key) const;

    static void RegisterFields(engine::TypeBuilder<LocaleResource>& t);

  private:
    struct Position
    {
        size_t category;
        size_t entry;
    };
    // Positions rather than pointers: appending to a group must not leave the index dangling.
    const std::map<std::string, Position, std::less<>>& Index() const;

    mutable std::optional<std::map<std::string, Position, std::less<>>> m_index;
};
