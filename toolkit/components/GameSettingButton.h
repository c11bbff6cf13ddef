#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "toolkit/collections/GameSettings.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra
{

class ToggleSprite;

/// Shows one of the game settings' switches through a toggle sprite and flips it on a click.
class GameSettingButton : public engine::Component
{
  public:
    GameSettings::Setting setting = GameSettings::Setting::Sound;
    /// The toggle sprite on the same object, taken at creation.
    engine::Ref<ToggleSprite> toggle;

    /// The switch as stored (always read from the store).
    bool CurrentSettingValue() const { return GameSettings::GetSettingBool(setting, false); }
    /// Flips the switch and shows it.
    void ToggleSetting();

    static void RegisterFields(engine::TypeBuilder<GameSettingButton>& t);

  protected:
    void OnCreate() override;
    void OnEnable() override;
};

} // namespace TamselExtra
