#pragma once

#include "services/consent/IDataStorage.h"

namespace GDPR
{

/// IDataStorage on the engine's preferences: bools as the ints 1 and 0 (only 1 reads true); absent keys
/// read 0 or the empty text. It never saves the preferences itself.
class PreferencesDataStorage : public IDataStorage
{
  public:
    bool HasKey(const std::string& key) override;
    void SetBool(const std::string& key, bool value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool GetBool(const std::string& key) override;
    std::string GetString(const std::string& key) override;
    int GetInt(const std::string& key) override;
    void SetInt(const std::string& key, int value) override;
};

} // namespace GDPR
