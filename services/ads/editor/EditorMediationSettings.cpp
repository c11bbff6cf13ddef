/*
 * Supplies the load odds and latency ranges of the simulated ad network, from a named asset when
 * one can be loaded and otherwise from the values written in the class.
 */
#include "services/ads/editor/EditorMediationSettings.h"

#include "engine/content/Resources.h"
#include "engine/content/TypeBuilder.h"

EditorMediationSettings& EditorMediationSettings::Instance()
{
    if (EditorMediationSettings* loaded = engine::Resources::Load<EditorMediationSettings>(AssetName))
        return *loaded;
    // Built by the first call that finds no asset and shared by later such calls, so a change made
    // through the returned reference lasts for the process.
    static EditorMediationSettings defaults;
    return defaults;
}

void EditorMediationSettings::RegisterFields(engine::TypeBuilder<EditorMediationSettings>& t)
{
    t.Field("interstitialHit", &EditorMediationSettings::interstitialHit);
    t.Field("interstitialLatencyMin", &EditorMediationSettings::interstitialLatencyMin);
    t.Field("interstitialLatencyMax", &EditorMediationSettings::interstitialLatencyMax);
    t.Field("rewardedHit", &EditorMediationSettings::rewardedHit);
    t.Field("rewardedLatencyMin", &EditorMediationSettings::rewardedLatencyMin);
    t.Field("rewardedLatencyMax", &EditorMediationSettings::rewardedLatencyMax);
}
