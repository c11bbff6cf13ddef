/*
 * Finds translations by key across the groups of one language. The first table lookup builds a map
 * from key to group and entry position; Get, Contains and Entries all go through it and later
 * calls reuse it as it stands. Category::Get and Category::Set instead scan their own group from
 * the front and do not touch that map.
 */
#include "core/localization/LocaleResource.h"

#include "engine/content/TypeBuilder.h"

void LocaleResource::Category::RegisterFields(engine::TypeBuilder<Category>& t)
{
    t.Field("name", &Category::name);
    t.Field("translations", &Category::translations);
}

const LocaleEntry* LocaleResource::Category::Get(std::string_view key) const
{
    for (const LocaleEntry& e : translations)
        if (e.key == key)
            return &e;
    return nullptr;
}

void LocaleResource::Category::Set(std::string_view key, const LocaleEntry& entry)
{
    for (LocaleEntry& e : translations)
        if (e.key == key)
        {
            // Only the data is taken over; the key inside entry is ignored, here as in the append
            // below.
            e.data.CopyFrom(entry.data);
            return;
        }
    LocaleEntry added;
    added.key = std::string(key);
    added.data = entry.data.Clone();
    translations.push_back(std::move(added));
}

void LocaleResource::RegisterFields(engine::TypeBuilder<LocaleResource>& t)
{
    t.Field("language", &LocaleResource::language);
    t.Field("categories", &LocaleResource::categories);
}

const std::map<std::string, LocaleResource::Position, std::less<>>& LocaleResource::Index() const
{
    if (!m_index)
    {
        m_index.emplace();
        // emplace leaves a key that is already present alone, so one that occurs in groups 0 and 2
        // keeps its position in group 0.
        for (size_t c = 0; c < categories.size(); ++c)
            for (size_t e = 0; e < categories[c].translations.size(); ++e)
                m_index->emplace(categories[c].translations[e].key, Position{c, e});
    }
    return *m_index;
}

std::map<std::string, const LocaleEntry*, std::less<>> LocaleResource::Entries() const
{
    std::map<std::string, const LocaleEntry*, std::less<>> entries;
    // A key whose position has since fallen outside its group is still listed, with a null
    // pointer.
    for (const auto& [key, at] : Index())
        entries.emplace(key, Get(key));
    return entries;
}

bool LocaleResource::Contains(std::string_view key) const
{
    return Get(key) != nullptr;
}

const LocaleEntry* LocaleResource::Get(std::string_view key) const
{
    const auto& index = Index();
    const auto it = index.find(key);
    if (it == index.end())
        return nullptr;
    // A group shortened after indexing reads as absent rather than out of range.
    const Position at = it->second;
    if (at.category >= categories.size() || at.entry >= categories[at.category].translations.size())
        return nullptr;
    return &categories[at.category].translations[at.entry];
}
