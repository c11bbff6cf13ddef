#pragma once

#include "core/threading/Executor.h"
#include "core/threading/MainThreadExecutor.h"
#include "engine/object/SceneObject.h"
#include "engine/store/AdMediationSdk.h"
#include "services/ads/IronSourceAds.h"
#include "services/ads/Mediation.h"
#include "services/consent/GdprController.h"
#include "support/ScriptedAdSdk.h"

#include <memory>

namespace adstest
{

/// The ads facade over the real client and a scripted SDK, with the two executors kept across loads.
/// Make it inside a world with a scene; it puts the facade, the SDK and the consent notices back.
class AdsRig
{
  public:
    explicit AdsRig(bool accept = true)
    {
        GDPR::GdprController::ResetForTests();
        MainThreadExecutor::ClearForTests();
        sdk = testsupport::ScriptedAdSdk::InstallNew();
        engine::SceneObject* host = engine::SceneObject::Create("Executors");
        host->AddComponent<MainThreadExecutor>();
        host->AddComponent<Executor>();
        engine::SceneObject::KeepAcrossLoads(host);
        Mediation::ResetForTests([] { return std::make_unique<IronSourceAds>(); });
        Mediation::Initialize();
        if (accept)
            Accept(true);
    }
    ~AdsRig()
    {
        Mediation::ResetForTests();
        MainThreadExecutor::ClearForTests();
        GDPR::GdprController::ResetForTests();
        engine::AdMediationSdk::Install(nullptr);
    }
    AdsRig(const AdsRig&) = delete;
    AdsRig& operator=(const AdsRig&) = delete;

    /// The consent notices in the controller's order.
    static void Accept(bool shareAdvertising)
    {
        GDPR::GdprController::ShareAdvertisementDataValueSet().Raise(shareAdvertising);
        GDPR::GdprController::PrivacyPolicyAccepted().Raise();
    }

    testsupport::ScriptedAdSdk* sdk = nullptr;
};

} // namespace adstest
