#include "services/ads/Mediation.h"

#include "core/config/GlobalConfig.h"
#include "core/events/EventDispatcher.h"
#include "engine/core/Console.h"

namespace
{
struct State
{
    Mediation::ClientFactory factory;
    std::unique_ptr<AbstractMediation> mediation;
    bool initialized = false;
    bool sdkInitialized = false;
    float timeOut = 0;
    AdEvent<Mediation::AdType> adShown;
    AdEvent<Mediation::AdType> adDismissed;
};

State& S()
{
    static State state;
    return state;
}

constexpr bool SupportInterstitial = true;
constexpr bool SupportBanner = false;
} // namespace

void Mediation::Initialize()
{
    State& s = S();
    if (s.initialized)
    {
        engine::Console::Log("Mediation is already initialized");
        return;
    }
    s.mediation = s.factory ? s.factory() : nullptr;
    s.initialized = true;
    if (s.mediation)
        s.mediation->Initialize(&Mediation::OnSdkInitializedEvent, SupportInterstitial, SupportBanner);
    const GlobalConfig* config = GlobalConfig::Instance();
    if (const AdsConfig* ads = config ? config->adsConfig.Get() : nullptr)
        s.timeOut = ads->InterTimeoutAfterInter();
    else
        engine::Console::LogError("Mediation: no ads configuration; the interstitial time-out stays 0");
}

float Mediation::TimeOut()
{
    return S().timeOut;
}

void Mediation::OnApplicationPause(bool pause)
{
    if (AbstractMediation* client = S().mediation.get())
        client->OnApplicationPause(pause);
}

bool Mediation::SdkInitialized()
{
    return S().sdkInitialized;
}

AbstractMediation* Mediation::Client()
{
    return S().mediation.get();
}

void Mediation::OnSdkInitializedEvent()
{
    EventDispatcher::Instance().Dispatch(Velmar::EventType::MopubInitialized, std::any());
    S().sdkInitialized = true;
}

AdEvent<Mediation::AdType>& Mediation::OnAdShown()
{
    return S().adShown;
}

AdEvent<Mediation::AdType>& Mediation::OnAdDismissed()
{
    return S().adDismissed;
}

void Mediation::ResetForTests(ClientFactory factory)
{
    State& s = S();
    s = State{};
    s.factory = std::move(factory);
}
