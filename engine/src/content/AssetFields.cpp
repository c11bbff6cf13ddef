/*
 * Hands out the fields of an asset record by name and remembers which were taken. On destruction
 * it warns about each field left unread, so a reader must Take all the fields it knows before this
 * object goes.
 */
#include "engine/content/AssetFields.h"

#include "engine/core/Console.h"

namespace engine
{

AssetFields::AssetFields(std::string type, Value::Record fields, std::string label)
    : m_type(std::move(type)), m_fields(std::move(fields)), m_read(m_fields.size(), false),
      m_label(std::move(label))
{
}

AssetFields::~AssetFields()
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (!m_read[i])
            Warn(m_fields[i].first, "unknown field; skipped");
}

bool AssetFields::Has(std::string_view name) const
{
    for (const auto& [key, value] : m_fields)
        if (key == name)
            return true;
    return false;
}

const Value* AssetFields::Take(std::string_view name)
{
    for (size_t i = 0; i < m_fields.size(); ++i)
    {
        if (m_fields[i].first == name)
        {
            // Only the first field of a name is marked, so a duplicate is reported as unknown at
            // the end.
            m_read[i] = true;
            // Points into m_fields, so it is valid only while this object lives.
            return &m_fields[i].second;
        }
    }
    return nullptr;
}

void AssetFields::Warn(std::string_view field, std::string_view text) const
{
    Console::LogWarning(m_label + ": " + m_type + "." + std::string(field) + ": " + std::string(text));
}

void AssetFields::Log(const ConvertNotes& notes) const
{
    for (const std::string& w : notes.Warnings())
        Console::LogWarning(m_label + ": " + w);
}

} // namespace engine
