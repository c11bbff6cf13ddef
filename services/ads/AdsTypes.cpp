/*
 * Tells the type registry about the content types of the ads module, each under a fixed text name.
 * Components, assets and popups are registered together with their base type, while plain nested
 * values have none. The function holds no state of its own, and what it adds lives in the
 * registry.
 */
#include "services/ads/AdsTypes.h"

#include "core/ui/RippleBase.h"
#include "core/ui/Switcher.h"
#include "engine/content/TypeRegistry.h"
#include "services/ads/KXEventHandler.h"
#include "services/ads/MediationPopup.h"
#include "services/ads/VideoButton.h"
#include "services/ads/VideoHandler.h"
#include "services/ads/VideoListener.h"
#include "services/ads/editor/EditorInterstitialAd.h"
#include "services/ads/editor/EditorMediationSettings.h"
#include "services/ads/editor/MockCanvas.h"

namespace ads
{
void RegisterAdsTypes()
{
    using engine::TypeRegistry;
    // The text is the registered name and is written out by hand, so renaming the C++ class does
    // not change it.
    TypeRegistry::Register<VideoHandler, RippleBase>("VideoHandler");
    TypeRegistry::Register<VideoButton, Switcher>("VideoButton");
    TypeRegistry::Register<VideoListener, engine::Component>("VideoListener");
    TypeRegistry::Register<MediationPopup, Velmar::Popup>("MediationPopup");
    TypeRegistry::Register<KXEventHandler, engine::Component>("KXEventHandler");
    TypeRegistry::Register<EditorMediationSettings, engine::Asset>("EditorMediationSettings");
    TypeRegistry::Register<EditorInterstitialAd, engine::Component>("EditorInterstitialAd");
    TypeRegistry::Register<EditorIncentivizedAd, engine::Component>("EditorIncentivizedAd");
    TypeRegistry::Register<EditorBannerAd, engine::Component>("EditorBannerAd");
    TypeRegistry::Register<MockCanvas, engine::Component>("MockCanvas");
    TypeRegistry::Register<EditorDialog, engine::Component>("EditorDialog");
    // Nested value types take a dotted name, owner first, and a single template argument because
    // they have no registered base.
    TypeRegistry::Register<EditorShare::ShareContent>("EditorShare.ShareContent");
    TypeRegistry::Register<EditorShare, engine::Component>("EditorShare");
    TypeRegistry::Register<Screenshoter::Resolution>("Screenshoter.Resolution");
}
} // namespace ads
