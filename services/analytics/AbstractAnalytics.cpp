/*
 * Holds what the analytics clients share: the two consent subscriptions, a guard for late
 * callbacks, and the currency events. Initialize stores a token for each subscription and Dispose
 * uses the tokens to remove them. The currency methods build a parameter map and pass it to the
 * client's own LogEvent.
 */
#include "services/analytics/AbstractAnalytics.h"

#include "engine/core/Text.h"
#include "services/consent/GdprController.h"

namespace Velmar
{

AbstractAnalytics::~AbstractAnalytics()
{
    // The handlers capture this, so they have to be gone before the object is. The derived part no
    // longer exists here, hence the explicit base version.
    AbstractAnalytics::Dispose();
}

void AbstractAnalytics::Initialize(std::function<void()>)
{
    // Makes a repeated Initialize replace the handlers instead of adding a second pair.
    AbstractAnalytics::Dispose();
    m_acceptedToken =
        GDPR::GdprController::PrivacyPolicyAccepted().Add([this] { OnPrivacyPolicyAccepted(); });
    m_analyticsToken = GDPR::GdprController::ShareAnalyticsDataValueSet().Add(
        [this](bool share) { OnShareAnalyticsDataValueSet(share); });
}

void AbstractAnalytics::Dispose()
{
    GDPR::GdprController::PrivacyPolicyAccepted().Remove(m_acceptedToken);
    GDPR::GdprController::ShareAnalyticsDataValueSet().Remove(m_analyticsToken);
    m_acceptedToken = m_analyticsToken = 0;
}

std::function<void()> AbstractAnalytics::WhileAlive(std::function<void()> work) const
{
    // The weak pointer expires together with m_alive, a member of this client, and does not
    // prolong the client's life.
    return [alive = std::weak_ptr<int>(m_alive), work = std::move(work)]
    {
        if (!alive.expired() && work)
            work();
    };
}

namespace
{
AbstractAnalytics::EventData CurrencyData(float amount, const std::string& itemType,
                                          const std::string& itemId)
{
    return {{"source", itemType}, {"id", itemId}, {"amount", engine::ToText(amount)}};
}
} // namespace

void AbstractAnalytics::LogEarnCurrency(const std::string& currency, float amount,
                                        const std::string& itemType, const std::string& itemId)
{
    // Needs a named variable, because LogEvent takes the map by non-const reference.
    EventData data = CurrencyData(amount, itemType, itemId);
    LogEvent(engine::Format("Earn {0}", currency), amount, data);
}

void AbstractAnalytics::LogSpendCurrency(const std::string& currency, float amount,
                                         const std::string& itemType, const std::string& itemId)
{
    EventData data = CurrencyData(amount, itemType, itemId);
    LogEvent(engine::Format("Spend {0}", currency), amount, data);
}

} // namespace Velmar
