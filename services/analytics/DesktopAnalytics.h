#pragma once

#include "services/analytics/AbstractAnalytics.h"

#include <thread>

/// Stand-in client of a build without analytics services: it reports itself ready from a worker
/// thread of its own, as the live clients do from their SDK threads.
class DesktopAnalytics : public AbstractAnalytics
{
public:
    ~DesktopAnalytics() override;

    std::string Name() const override { return "DesktopAnalytics"; }
    void Initialize(std::function<void()> onComplete) override;

private:
    std::thread m_worker;
};
