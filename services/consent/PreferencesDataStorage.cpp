/*
 * Passes the consent model's storage calls straight to the engine's preferences, where bools and
 * ints share one representation.
 */
#include "services/consent/PreferencesDataStorage.h"

#include "engine/platform/Preferences.h"

namespace GDPR
{

bool PreferencesDataStorage::HasKey(const std::string& key)
{
    return engine::Preferences::HasKey(key);
}

void PreferencesDataStorage::SetBool(const std::string& key, bool value)
{
    engine::Preferences::SetInt(key, value ? 1 : 0);
}

void PreferencesDataStorage::SetString(const std::string& key, const std::string& value)
{
    engine::Preferences::SetString(key, value);
}

// A stored 2 reads false here but 2 through GetInt. An absent key also reads false, so HasKey is
// what tells a stored false from no entry.
bool PreferencesDataStorage::GetBool(const std::string& key)
{
    return engine::Preferences::GetInt(key, 0) == 1;
}

std::string PreferencesDataStorage::GetString(const std::string& key)
{
    return engine::Preferences::GetString(key, "");
}

int PreferencesDataStorage::GetInt(const std::string& key)
{
    return engine::Preferences::GetInt(key, 0);
}

void PreferencesDataStorage::SetInt(const std::string& key, int value)
{
    engine::Preferences::SetInt(key, value);
}

} // namespace GDPR
