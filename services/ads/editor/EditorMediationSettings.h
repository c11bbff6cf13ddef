#pragma once

#include "engine/content/Asset.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

/// How the simulated ad network answers: the odds that a load succeeds and its latency range.
class EditorMediationSettings : public engine::Asset
{
  public:
    static constexpr const char* AssetName = "EditorMediationSettings";

    float interstitialHit = 1.f;
    float interstitialLatencyMin = 1.f;
    float interstitialLatencyMax = 5.f;
    float rewardedHit = 1.f;
    float rewardedLatencyMin = 1.f;
    float rewardedLatencyMax = 5.f;

    /// The asset "EditorMediationSettings", loaded by name; the defaults when it is missing.
    static EditorMediationSettings& Instance();

    static void RegisterFields(engine::TypeBuilder<EditorMediationSettings>& t);
};
