/*
 * Runs the in-app review as a coroutine behind a few gates. TryShowRateUs checks level, connection
 * and the stored flag, starts IEReviewFlow and sets the flag at once. A failure at either store
 * step is logged and ends the flow, and since the flag stays set, later calls do not retry.
 */
#include "core/review/RateUsService.h"

#include "core/state/GameData.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Console.h"
#include "engine/platform/Application.h"
#include "engine/store/InAppReview.h"

void RateUsService::OnCreate()
{
    SingletonMono<RateUsService>::OnCreate();
    engine::SceneObject::KeepAcrossLoads(GetSceneObject());
}

void RateUsService::TryShowRateUs()
{
    const bool online =
        engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
    const int level = GameData::LeveIndex()->Value();
    const auto shown = GameData::RateUsShown();
    // With the default threshold of 2, level index 1 returns and 2 passes. A call turned away here
    // leaves the flag alone, so a later one can still ask.
    if (level < m_showRateUsAfterLevel || !online || shown->Value())
        return;
    StartRoutine(IEReviewFlow());
    // Set before the outcome is known: the store decides whether to show its card and never tells.
    shown->SetValue(true);
}

engine::Routine RateUsService::IEReviewFlow()
{
    // A local of the coroutine, so it stays alive across both waits.
    engine::InAppReview client;
    const auto request = client.RequestReviewFlow();
    co_await engine::WaitForAsync(request);
    if (!request->IsSuccessful())
    {
        engine::Console::LogError("ANDROID_REVIEW RequestReviewFlow completed with error: " +
                                  engine::InAppReview::ErrorName(request->Error()));
        co_return;
    }
    engine::Console::Log("ANDROID_REVIEW RequestReviewFlow success!");
    // The launch needs the result of the finished request, so it must follow the success check.
    const auto launch = client.LaunchReviewFlow(request->Result());
    co_await engine::WaitForAsync(launch);
    if (!launch->IsSuccessful())
    {
        engine::Console::LogError("ANDROID_REVIEW LaunchReviewFlow completed with error: " +
                                  engine::InAppReview::ErrorName(launch->Error()));
        co_return;
    }
    engine::Console::Log("ANDROID_REVIEW LaunchReviewFlow success!");
}

void RateUsService::RegisterFields(engine::TypeBuilder<RateUsService>& t)
{
    t.Field("m_showRateUsAfterLevel", &RateUsService::m_showRateUsAfterLevel);
    t.Method("TryShowRateUs", &RateUsService::TryShowRateUs);
}
