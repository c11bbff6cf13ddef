/*
 * Puts the engine's long-lived module state back to a starting point by calling one reset per
 * module, in a fixed order that begins with loaded content and ends with local notifications.
 */
#include "engine/app/Modules.h"

#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/content/Templates.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/motion/Tweens.h"
#include "engine/net/WebRequest.h"
#include "engine/notifications/LocalNotifications.h"
#include "engine/physics/Physics.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Graphics.h"
#include "engine/sdk/ServiceSdks.h"
#include "engine/store/InAppReview.h"
#include "engine/time/WallClock.h"
#include "engine/ui/UiSystem.h"

namespace engine
{

void ResetModules()
{
    Resources::UnloadAll();
    Templates::ClearCache();
    Tweens::Reset();
    // Swaps the audio backend for a silent one before emptying the mixer, so an open sound device
    // is released here.
    Audio::Reset();
    Graphics::Reset();
    Physics::Reset();
    Physics2D::Reset();
    DebugDraw::Reset();
    UiSystem::Reset();
    InAppReview::ResetForTests();
    LocalizationManager::ResetForTests();
    WallClock::ResetForTests();
    WebRequests::Reset();
    ServiceSdks::ResetForTests();
    LocalNotifications::ResetForTests();
}

} // namespace engine
