#include "services/ads/AdsTypes.h"

#include "core/ui/RippleBase.h"
#include "core/ui/Switcher.h"
#include "engine/content/TypeRegistry.h"
#include "services/ads/VideoButton.h"
#include "services/ads/VideoHandler.h"
#include "services/ads/VideoListener.h"

namespace ads
{
void RegisterAdsTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<VideoHandler, RippleBase>("VideoHandler");
    TypeRegistry::Register<VideoButton, Switcher>("VideoButton");
    TypeRegistry::Register<VideoListener, engine::Component>("VideoListener");
}
} // namespace ads
