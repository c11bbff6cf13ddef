/*
 * Tests of preference-backed values and of the switches and button built on them. The evented
 * prefs read and write the engine's Preferences directly, so the tests also change the store on
 * its own to tell a fresh read from a remembered one. GameSettings keeps a cache above such prefs,
 * which SetSetting refreshes and a raw write to the store does not. The last test drives one of
 * these switches from a button, which has to keep the setting and a sprite in step.
 */
#include "toolkit/collections/EventedPref.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/World.h"
#include "engine/ui/UiImage.h"
#include "toolkit/collections/GameSettings.h"
#include "toolkit/components/GameSettingButton.h"
#include "toolkit/components/ToggleSprite.h"

#include <gtest/gtest.h>

using engine::Preferences;
using namespace TamselExtra;

namespace
{
// The settings' caches are process-wide: every test starts and ends with them empty.
struct PrefsTest : ::testing::Test
{
    engine::testing::World world;
    void SetUp() override { GameSettings::ResetCache(); }
    void TearDown() override { GameSettings::ResetCache(); }
};
} // namespace

TEST_F(PrefsTest, KindsKeysDefaultsAndNotifications)
{
    EventedPrefBool flag("flag", true);
    // The default is returned without being written: the value reads true while HasKey stays
    // false.
    EXPECT_TRUE(flag.value());
    EXPECT_FALSE(flag.HasKey());
    int notified = 0;
    flag.OnValueChanged.Subscribe([&] { ++notified; });
    flag.SetValue(false);
    EXPECT_EQ(Preferences::GetInt("flag", -5), 0);
    EXPECT_FALSE(flag);

    struct Row
    {
        int stored;
        bool reads;
    };
    // A stored integer reads as true when it is above zero: 2 and 1 are on, 0 and -1 are off.
    for (const Row r : {Row{2, true}, Row{1, true}, Row{0, false}, Row{-1, false}})
    {
        Preferences::SetInt("flag", r.stored);
        EXPECT_EQ(flag.value(), r.reads) << r.stored;
    }

    EventedPrefInt count("count", 4);
    EXPECT_EQ(count.value(), 4);
    // This shares the counter with flag, which has already notified once, so two writes here bring
    // it to 3.
    count.OnValueChanged.Subscribe([&] { ++notified; });
    count.SetValue(4);
    count.SetValue(4);
    EXPECT_TRUE(count.HasKey()) << "the same value is written again";
    EXPECT_EQ(notified, 3) << "every write notifies";
    Preferences::SetInt("count", 9);
    EXPECT_EQ(count.value(), 9) << "every read goes to the store";

    EventedPrefFloat speed("speed", 1.5f);
    EXPECT_EQ(speed.value(), 1.5f);
    speed.SetValue(2.25f);
    EXPECT_EQ(Preferences::GetFloat("speed"), 2.25f);

    EventedPrefString name("name");
    EXPECT_EQ(name.value(), std::nullopt);
    name.SetValue("ball");
    EXPECT_EQ(name.value(), "ball");
    // Absence is the null value of a string pref, so writing nullopt removes the key.
    name.SetValue(std::nullopt);
    EXPECT_FALSE(name.HasKey());
}

TEST_F(PrefsTest, SwitchesReadOnAtFirstAndTheCacheHoldsUntilTheNextSet)
{
    EXPECT_TRUE(GameSettings::Sound());
    EXPECT_TRUE(GameSettings::Vibration());
    EXPECT_TRUE(GameSettings::Notifications());
    EXPECT_FALSE(Preferences::HasKey("_Settings_SOUND"));
    EXPECT_EQ(GameSettings::GetSetting(GameSettings::Setting::Vibration)->Key(), "_Settings_VIBRATION");

    GameSettings::SetSetting(GameSettings::Setting::Sound, false);
    // The fallback 7 tells a stored 0 from a missing key.
    EXPECT_EQ(Preferences::GetInt("_Settings_SOUND", 7), 0);
    EXPECT_FALSE(GameSettings::Sound());
    Preferences::SetInt("_Settings_SOUND", 1);
    EXPECT_FALSE(GameSettings::Sound()) << "written by other means: the cache still holds";
    EXPECT_TRUE(GameSettings::GetSettingBool(GameSettings::Setting::Sound)) << "the store itself reads on";
    GameSettings::SetSetting(GameSettings::Setting::Sound, true);
    EXPECT_TRUE(GameSettings::Sound());

    Preferences::SetInt("_Settings_NOTIFICATIONS", -1);
    // Passing true shows that the fallback gives way to a stored value: -1 reads as off.
    EXPECT_FALSE(GameSettings::GetSettingBool(GameSettings::Setting::Notifications, true));
    EXPECT_EQ(GameSettings::GetSetting(static_cast<GameSettings::Setting>(9)), nullptr);
    EXPECT_TRUE(GameSettings::GetSettingBool(static_cast<GameSettings::Setting>(9), true)) << "no record";
    // No record exists for 9, so this write has to return quietly; reaching the end of the test is
    // the check.
    GameSettings::SetSetting(static_cast<GameSettings::Setting>(9), false);
}

TEST_F(PrefsTest, GameSettingButtonToggledTwiceRestoresSwitchAndSprite)
{
    world.MakeScene();
    engine::Texture2D* tex = engine::Texture2D::Create(2, 2);
    engine::Sprite* on = engine::Sprite::Create(tex, engine::Rect(0, 0, 1, 1));
    engine::Sprite* off = engine::Sprite::Create(tex, engine::Rect(1, 1, 1, 1));
    engine::SceneObject* go = engine::SceneObject::Create("button");
    // Components are added while the object is inactive, so that image, sprites and setting are in
    // place before activation.
    go->SetActive(false);
    auto* image = go->AddComponent<engine::UiImage>();
    auto* toggle = go->AddComponent<ToggleSprite>();
    toggle->image = image;
    toggle->spriteOn = on;
    toggle->spriteOff = off;
    auto* button = go->AddComponent<GameSettingButton>();
    button->setting = GameSettings::Setting::Vibration;
    go->SetActive(true);
    // The test leaves button->toggle unassigned; the button finds the ToggleSprite on its own
    // object.
    EXPECT_EQ(button->toggle.Get(), toggle);
    EXPECT_EQ(image->GetSprite(), on);

    button->ToggleSetting();
    EXPECT_FALSE(button->CurrentSettingValue());
    EXPECT_EQ(image->GetSprite(), off);
    EXPECT_FALSE(GameSettings::Vibration());
    button->ToggleSetting();
    EXPECT_TRUE(button->CurrentSettingValue());
    EXPECT_EQ(image->GetSprite(), on);
    EXPECT_TRUE(GameSettings::Vibration());
}
