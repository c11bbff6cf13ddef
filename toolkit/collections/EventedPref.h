#pragma once

#include "engine/platform/Preferences.h"
#include "toolkit/collections/Notification.h"

#include <cstdint>
#include <optional>
#include <string>

namespace TamselExtra
{

/// An observable value kept under one preference key: every read goes to the store, every write
/// stores and then notifies (also when the value is unchanged).
template <typename T> class EventedPref
{
  public:
    EventedPref(std::string key, T def) : prefKey(std::move(key)), defaultValue(std::move(def)) {}
    virtual ~EventedPref() = default;

    /// Raised after every write; not stored.
    Notification OnValueChanged;
    /// The preference key.
    std::string prefKey;
    /// Read while the key is missing.
    T defaultValue;

    T value() const { return DoGetValue(); }
    void SetValue(const T& v)
    {
        DoSetValue(v);
        if (OnValueChanged.HasSubscribers())
            OnValueChanged.Raise();
    }
    /// Whether the store holds the key.
    virtual bool HasKey() const { return engine::Preferences::HasKey(prefKey); }
    operator T() const { return value(); }

  protected:
    virtual T DoGetValue() const = 0;
    virtual void DoSetValue(const T& v) = 0;
};

class EventedPrefInt : public EventedPref<int32_t>
{
  public:
    explicit EventedPrefInt(std::string key, int32_t def = 0) : EventedPref(std::move(key), def) {}

  protected:
    int32_t DoGetValue() const override { return engine::Preferences::GetInt(prefKey, defaultValue); }
    void DoSetValue(const int32_t& v) override { engine::Preferences::SetInt(prefKey, v); }
};

class EventedPrefFloat : public EventedPref<float>
{
  public:
    explicit EventedPrefFloat(std::string key, float def = 0.f) : EventedPref(std::move(key), def) {}

  protected:
    float DoGetValue() const override { return engine::Preferences::GetFloat(prefKey, defaultValue); }
    void DoSetValue(const float& v) override { engine::Preferences::SetFloat(prefKey, v); }
};

/// A text kind; an absent default reads as nothing while the key is missing.
class EventedPrefString : public EventedPref<std::optional<std::string>>
{
  public:
    explicit EventedPrefString(std::string key, std::optional<std::string> def = std::nullopt)
        : EventedPref(std::move(key), std::move(def))
    {
    }

  protected:
    std::optional<std::string> DoGetValue() const override
    {
        if (!engine::Preferences::HasKey(prefKey))
            return defaultValue;
        return engine::Preferences::GetString(prefKey);
    }
    void DoSetValue(const std::optional<std::string>& v) override
    {
        // Nothing written as a text clears the key, so it reads as the default again.
        if (v)
            engine::Preferences::SetString(prefKey, *v);
        else
            engine::Preferences::DeleteKey(prefKey);
    }
};

/// A switch stored as an integer: above 0 is on.
class EventedPrefBool : public EventedPref<bool>
{
  public:
    explicit EventedPrefBool(std::string key, bool def = false) : EventedPref(std::move(key), def) {}

  protected:
    bool DoGetValue() const override
    {
        return engine::Preferences::GetInt(prefKey, defaultValue ? 1 : 0) > 0;
    }
    void DoSetValue(const bool& v) override { engine::Preferences::SetInt(prefKey, v ? 1 : 0); }
};

} // namespace TamselExtra
