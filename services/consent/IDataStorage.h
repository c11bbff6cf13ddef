#pragma once

#include <string>

namespace GDPR
{

/// The key-value storage the consent model keeps its choices in.
class IDataStorage
{
  public:
    virtual ~IDataStorage() = default;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool GetBool(const std::string& key) = 0;
    virtual std::string GetString(const std::string& key) = 0;
    virtual int GetInt(const std::string& key) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
};

} // namespace GDPR
