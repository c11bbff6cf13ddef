/*
 * Ties a toggle sprite to one stored switch: creation looks up the sprite, enabling shows the
 * stored value, and ToggleSetting stores the opposite and refreshes the sprite.
 */
#include "toolkit/components/GameSettingButton.h"

#include "engine/content/TypeBuilder.h"
#include "toolkit/components/ToggleSprite.h"
#include "toolkit/helpers/ObjectExtensions.h"

namespace TamselExtra
{

void GameSettingButton::RegisterFields(engine::TypeBuilder<GameSettingButton>& t)
{
    t.Field("setting", &GameSettingButton::setting);
    t.Method("ToggleSetting", &GameSettingButton::ToggleSetting);
}

void GameSettingButton::OnCreate()
{
    ToggleSprite* found = nullptr;
    ObjectExtensions::AutoGet(this, found, ObjectExtensions::GetDir::Self);
    toggle = found;
}

void GameSettingButton::OnEnable()
{
    if (ToggleSprite* t = toggle.Get())
        t->UpdateSprite(CurrentSettingValue());
}

void GameSettingButton::ToggleSetting()
{
    GameSettings::SetSetting(setting, !CurrentSettingValue());
    // The value is read back from the store, so the sprite shows what was stored there.
    if (ToggleSprite* t = toggle.Get())
        t->UpdateSprite(CurrentSettingValue());
}

} // namespace TamselExtra
