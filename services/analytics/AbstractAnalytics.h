#pragma once

#include <functional>
#include <string>

/// Base of an analytics client as the facade drives it at start-up and on pause and resume.
class AbstractAnalytics
{
public:
    virtual ~AbstractAnalytics() = default;

    /// The client's name in the facade's log lines.
    virtual std::string Name() const = 0;
    /// Starts the client; it calls onComplete once when it is ready, on any thread.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual void OnApplicationPause() {}
    virtual void OnApplicationResume() {}
};
