#pragma once

#include "engine/sdk/SdkRecorder.h"

#include <string>

namespace engine
{

/// The product-analytics SDK instance as the game calls it.
class IAmplitudeSdk
{
  public:
    virtual ~IAmplitudeSdk() = default;
    /// The instance's logging flag.
    virtual bool Logging() const = 0;
    virtual void SetLogging(bool logging) = 0;
    /// Starts the instance with its events address and API key.
    virtual void Init(const std::string& eventsUrl, const std::string& apiKey) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const SdkParameters& parameters) = 0;
    virtual void TrackSessionEvents(bool track) = 0;
};

/// Desktop stand-in: records every call (the key masked in the line), keeps the events address and
/// sends nothing, since that endpoint's format is the publisher's.
class DesktopAmplitudeSdk : public IAmplitudeSdk, public SdkRecorder
{
  public:
    DesktopAmplitudeSdk() : SdkRecorder("Amplitude") {}
    bool Logging() const override { return m_logging; }
    void SetLogging(bool logging) override;
    void Init(const std::string& eventsUrl, const std::string& apiKey) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const SdkParameters& parameters) override;
    void TrackSessionEvents(bool track) override;

    /// The events address Init was given (empty before).
    const std::string& EventsUrl() const { return m_eventsUrl; }

  private:
    bool m_logging = false;
    std::string m_eventsUrl;
};

} // namespace engine
