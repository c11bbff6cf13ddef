/*
 * Plays generated clips through a SoundManager on real audio sources, and also covers the clip
 * selector, the authored sounds, the settings provider and the page links. The switches live in
 * Velmar::Settings and reach the sources when the manager applies them: in its first frame, in
 * ToggleOnOff or in ResumeAll. Muting silences a source but does not stop it, so mute and playback
 * are checked separately. A manager from MakeManager needs one world step before its background
 * music runs.
 */
#include "core/sound/SoundManager.h"

#include "core/settings/Settings.h"
#include "core/sound/AudioClipSelector.h"
#include "core/sound/MediaTypes.h"
#include "core/sound/SettingDataProvider.h"
#include "core/sound/SettingsConfig.h"
#include "core/sound/SfxPlayer.h"
#include "core/sound/SoundClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/content/TypeRegistry.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Preferences.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Makes a mono clip of constant level whose length follows from its sample count: 0.5 seconds at
// 8000 samples per second is 4000 samples.
std::unique_ptr<engine::AudioClip> Clip(const char* name, float seconds)
{
    const int rate = 8000;
    return engine::AudioClip::FromSamples(
        name, std::vector<float>(static_cast<size_t>(rate * seconds), 0.25f), 1, rate);
}

class SoundManagerTest : public ::testing::Test
{
  protected:
    SoundManagerTest()
    {
        // The switches are static, so they are reset here and again in the destructor; otherwise
        // one test's muted state would leak into the next.
        Velmar::Settings::ResetForTests();
        RegisterMediaTypes();
        world.MakeScene();
        music = Clip("music", 10.f);
        effect = Clip("effect", 0.5f);
    }
    ~SoundManagerTest() override { Velmar::Settings::ResetForTests(); }

    // A manager whose sources sit on its own object, as the scenes author it.
    SoundManager* MakeManager(const char* name = "Sound")
    {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        // The manager is added before its sources exist. Filling the fields inside the
        // construction bracket means that its start-up finds them set.
        engine::SceneObject::BeginConstruction();
        auto* manager = object->AddComponent<SoundManager>();
        auto* musicSource = object->AddComponent<engine::AudioSource>();
        auto* sfxSource = object->AddComponent<engine::AudioSource>();
        // With play-on-awake off, a source that is playing was started by the manager and not by
        // itself.
        musicSource->SetPlayOnAwake(false);
        sfxSource->SetPlayOnAwake(false);
        manager->music = musicSource;
        manager->sfx = sfxSource;
        // The manager gets plain pointers while the fixture keeps ownership of the clips.
        // collect_coin stays unset, which the null clip test depends on.
        manager->background = music.get();
        manager->button = effect.get();
        engine::SceneObject::EndConstruction();
        return manager;
    }

    engine::testing::World world;
    std::unique_ptr<engine::AudioClip> music;
    std::unique_ptr<engine::AudioClip> effect;
};

TEST_F(SoundManagerTest, MusicStartsMutedAndKeepsItsPositionUntilTheSwitchIsOn)
{
    // The switch is turned off before the manager exists, so the first frame already has to apply
    // it.
    Velmar::Settings::SetMusicEnabled(false);
    SoundManager* manager = MakeManager();
    world.Step(); // first frame: switches applied, background started
    engine::AudioSource* source = manager->music.Get();
    ASSERT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->Mute());
    EXPECT_TRUE(source->Loop());
    EXPECT_EQ(source->Clip(), music.get());

    world.StepSeconds(1.f);
    const float mutedAt = source->Time();
    // The position moves on while muted. The bound sits a little under the one second stepped, to
    // leave room for frame rounding.
    EXPECT_GT(mutedAt, 0.9f);

    Velmar::Settings::SetMusicEnabled(true);
    manager->ToggleOnOff();
    EXPECT_FALSE(source->Mute());
    // A restart would put the position back near 0, well below mutedAt.
    EXPECT_GE(source->Time(), mutedAt); // not restarted
}

TEST_F(SoundManagerTest, SwitchesDecideWhichSourceIsMuted)
{
    struct Row
    {
        bool music;
        bool sfx;
    };
    SoundManager* manager = MakeManager();
    world.Step();
    for (const Row row : {Row{true, true}, Row{true, false}, Row{false, true}, Row{false, false}})
    {
        Velmar::Settings::SetMusicEnabled(row.music);
        Velmar::Settings::SetSfxEnabled(row.sfx);
        // Setting a switch does not touch the sources by itself; this call applies both. The row
        // {true, false} must leave music audible and effects muted.
        manager->ResumeAll();
        EXPECT_EQ(manager->music->Mute(), !row.music);
        EXPECT_EQ(manager->sfx->Mute(), !row.sfx);
    }
    manager->MuteAll();
    EXPECT_TRUE(manager->music->Mute());
    EXPECT_TRUE(manager->sfx->Mute());
    EXPECT_TRUE(manager->music->IsPlaying());
}

TEST_F(SoundManagerTest, EffectsOverlapAsOneShotsAndMutedEffectsStillPlay)
{
    Velmar::Settings::SetSfxEnabled(false);
    SoundManager* manager = MakeManager();
    world.Step();
    manager->PlayButtonSound();
    manager->PlaySfx(effect.get());
    // Both calls use the same clip and are counted separately, so the second does not replace the
    // first.
    EXPECT_EQ(manager->sfx->OneShotCount(), 2);
    EXPECT_TRUE(manager->sfx->Mute());
}

TEST_F(SoundManagerTest, NullClipsAreErrorsAndChangeNothing)
{
    SoundManager* manager = MakeManager();
    world.Step();
    // The error lines are compared as a complete list below, so anything logged during set-up has
    // to go first.
    world.Log().Clear();
    manager->PlayMusic(nullptr);
    manager->PlayCoindSound(); // collect_coin is not set
    EXPECT_EQ(world.Log().Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"No audio clip!!!", "No audio clip!!!"}));
    EXPECT_EQ(manager->music->Clip(), music.get());
    EXPECT_EQ(manager->sfx->OneShotCount(), 0);
}

TEST_F(SoundManagerTest, FirstManagerStaysTheInstanceAndALaterCopyStillPlaysItsMusic)
{
    SoundManager* first = MakeManager("First");
    SoundManager* second = MakeManager("Second");
    EXPECT_EQ(SoundManager::Instance(), first);
    world.Step();
    // The later manager is not the instance, yet it stays alive and drives its own sources.
    // Bootstrap differs here: a second copy of it destroys itself.
    EXPECT_TRUE(second->music->IsPlaying());
    EXPECT_EQ(SoundManager::Instance(), first);
}

TEST_F(SoundManagerTest, SfxPlayerPlaysTheClipItsSelectorNames)
{
    SoundManager* manager = MakeManager();
    world.Step();
    auto* player = engine::SceneObject::Create("Player")->AddComponent<SfxPlayer>();
    // The player holds a name and no reference to a manager: "button" is looked up among the clip
    // fields of SoundManager and resolves to the effect clip.
    player->audioClip.name = "button";
    EXPECT_EQ(player->audioClip.Value(), effect.get());
    player->Play();
    EXPECT_EQ(manager->sfx->OneShotCount(), 1);

    AudioClipSelector notAClipField;
    notAClipField.name = "music"; // a field without the identifier tag
    EXPECT_EQ(notAClipField.Value(), nullptr);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "Property music not found in SoundManager"));
}

TEST_F(SoundManagerTest, EveryAuthoredClipLoadsFromContent)
{
    engine::Content::SetRoot(CRAFTBALL_CONTENT_DIR);
    for (const char* name :
         {"background", "button", "collect_coin", "collect_gem", "upgrade_button", "powerup_success", "popup",
          "light_bulb_enter", "house_appear", "house_success", "spin", "spinFinish"})
    {
        SCOPED_TRACE(name);
        auto* clip = engine::Resources::Load<SoundClip>(std::string("Sounds/") + name);
        ASSERT_NE(clip, nullptr);
        // A clip whose sound file is missing is still an object, only without frames, so the null
        // check alone would not notice it. The length check does.
        EXPECT_GT(clip->Length(), 0.05f);
    }
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Error), 0u);
    engine::Resources::UnloadAll();
}

TEST_F(SoundManagerTest, MissingWavLeavesASilentClipAndAnErrorLine)
{
    SoundClip clip;
    clip.SetFile("Sounds/missing.wav");
    // A failed load is reported through the log and an empty clip, so callers still hold a usable
    // object.
    EXPECT_EQ(clip.FrameCount(), 0u);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "missing.wav"));
}

TEST_F(SoundManagerTest, SettingDataProviderExposesTheStoredSwitches)
{
    auto* provider = engine::SceneObject::Create("Settings")->AddComponent<SettingDataProvider>();
    const engine::TypeInfo* type = provider->GetDataType();
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->Name(), "Settings");
    Velmar::Settings::SetMusicEnabled(false);
    engine::Value value;
    ASSERT_TRUE(engine::TypeRegistry::TryGetStatic(*type, "MusicEnabled", value));
    // Get returns null when the value is not a bool. The fallback true then differs from the
    // expected false, so a wrong type fails the check too.
    EXPECT_EQ(value.Get<bool>() ? *value.Get<bool>() : true, false);
    // Writing through the type registry has to reach the real setting, not a copy held by the
    // provider.
    ASSERT_TRUE(engine::TypeRegistry::TrySetStatic(*type, "SfxEnabled", engine::Value(false)));
    EXPECT_FALSE(Velmar::Settings::SfxEnabled());
}

TEST(SettingsConfigTest, PagesUseHttpsAndTheFixedPaths)
{
    SettingsConfig config;
    // Only the host is configurable; the scheme and both paths are added by the config, so the
    // host is given without either.
    config.m_host = "example.org";
    EXPECT_EQ(config.PrivacyUrl(), "https://example.org/privacy-policy");
    EXPECT_EQ(config.TermsUrl(), "https://example.org/terms-of-service");
}
} // namespace
