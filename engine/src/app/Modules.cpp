#include "engine/app/Modules.h"

#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/content/Templates.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/motion/Tweens.h"
#include "engine/physics/Physics.h"
#include "engine/render/Graphics.h"
#include "engine/store/InAppReview.h"
#include "engine/ui/UiSystem.h"

namespace engine
{

void ResetModules()
{
    Resources::UnloadAll();
    Templates::ClearCache();
    Tweens::Reset();
    Audio::Reset();
    Graphics::Reset();
    Physics::Reset();
    UiSystem::Reset();
    InAppReview::ResetForTests();
    LocalizationManager::ResetForTests();
}

} // namespace engine
