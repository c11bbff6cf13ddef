/*
 * Passes crafting's haptic cues on to Vibrator when the vibration setting is on.
 */
#include "crafting/tools/MyVibratorManager.h"

#include "core/native/Vibrator.h"
#include "core/state/GameData.h"

namespace
{
bool VibrateOn()
{
    // A missing setting counts as off.
    const auto on = GameData::VibrateOn();
    return on && on->Value();
}
} // namespace

void MyVibratorManager::VibrateWhenHammer()
{
    if (VibrateOn())
        Vibrator::PaintCube();
}

void MyVibratorManager::VibrateWhenDoneGame()
{
    if (VibrateOn())
        Vibrator::GearSuccess();
}
