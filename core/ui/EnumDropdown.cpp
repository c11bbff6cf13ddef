/*
 * Supplies a dropdown with an enum's member names, sorted by value. The enum comes from content by
 * name or from code through SetUp, and Options caches the list for it.
 */
#include "core/ui/EnumDropdown.h"

#include "engine/content/EnumInfo.h"
#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"

#include <algorithm>

void EnumDropdown::RegisterFields(engine::TypeBuilder<EnumDropdown>& t)
{
    t.Property("enum", &EnumDropdown::EnumName, &EnumDropdown::SetEnumName);
}

std::vector<std::string> EnumDropdown::Options()
{
    // Rebuilt when the enum changed: the cached list of another enum would be wrong.
    if (!m_options || m_optionsOf != enum_)
    {
        std::vector<std::pair<std::string, int64_t>> entries;
        if (enum_)
            entries = enum_->Entries();
        // Members with equal values keep their listed order: B=2, A=1, C=1 becomes A, C, B.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
        m_options.emplace();
        for (const auto& entry : entries)
            m_options->push_back(entry.first);
        m_optionsOf = enum_;
    }
    return *m_options;
}

void EnumDropdown::SetUp(const engine::EnumInfo& type)
{
    // Set before the base SetUp, which calls Options and so reads it.
    enum_ = &type;
    AbstractDropdown::SetUp();
}

std::string EnumDropdown::EnumName() const
{
    return enum_ ? enum_->Name() : std::string();
}

// This leaves the dropdown's shown options alone until SetUp runs.
void EnumDropdown::SetEnumName(const std::string& name)
{
    enum_ = engine::TypeRegistry::FindEnum(name);
}
