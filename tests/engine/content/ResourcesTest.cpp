/*
 * Checks loading assets by their path below the Resources folder, without file extension. A loaded
 * asset is cached and handed out again until it is destroyed or everything is unloaded, and failed
 * loads are remembered as well. The typed form of Load also checks that the asset is of the type
 * asked for.
 */
#include "ContentFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace contenttest;

namespace
{
using ResourcesTest = ContentFixture;

// Exists only as a type that no fixture asset has, for the mismatch and empty search checks.
class OtherAsset : public Asset
{
};
} // namespace

TEST_F(ResourcesTest, LoadsAnAssetOnceWithItsFields)
{
    auto* config = Resources::Load<TestConfig>("Levels/TestConfig");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(Resources::Load<TestConfig>("Levels/TestConfig"), config);
    EXPECT_EQ(config->Name(), "TestConfig");
    EXPECT_EQ(config->ResourceName(), "Levels/TestConfig");
    EXPECT_EQ(config->m_base, 5);
    EXPECT_FLOAT_EQ(config->m_speed, 4.f);
    EXPECT_EQ(config->m_step, Step::Polish);
    // The value 3 is Red and Green together, 1 + 2, which has no enumerator of its own.
    EXPECT_EQ(config->m_mask, static_cast<Mask>(3));
    ASSERT_NE(config->m_next, nullptr);
    EXPECT_FLOAT_EQ(config->m_next->m_speed, 8.f);
    // The cycle closes on the same object rather than on a second copy, so loading must be able to
    // find an asset that is still being loaded.
    EXPECT_EQ(config->m_next->m_next, config); // assets referencing each other
    EXPECT_TRUE(world.Log().Contains(
        LogLevel::Warning, "Resources/Levels/TestConfig.json: TestConfig.m_bogus: unknown field; skipped"));
    // Loading one asset also loaded the one it refers to, so both are found.
    EXPECT_EQ(Resources::FindObjectsOfTypeAll<TestConfig>(),
              (std::vector<TestConfig*>{config, config->m_next}));
    EXPECT_EQ(Resources::FindObjectsOfTypeAll<OtherAsset>().size(), 0u);
}

TEST_F(ResourcesTest, AFailedLoadIsRememberedAndLoggedOnce)
{
    struct Row
    {
        const char* name;
        const char* message;
    };
    const Row rows[] = {
        {"Nope", "Resources: asset 'Nope' not found"},
        {"NotAnAsset", "Resources/NotAnAsset.json: 'Holder' is not a registered asset type"},
        {"Ghost", "Resources/Ghost.json: 'GhostConfig' is not a registered asset type"},
        {"Broken", "Broken.json is not valid JSON"},
    };
    for (const Row& row : rows)
    {
        world.Log().Clear();
        EXPECT_EQ(Resources::Load(row.name), nullptr) << row.name;
        // The second call must give null again without another log line; the count of one error
        // below covers both calls.
        EXPECT_EQ(Resources::Load(row.name), nullptr) << row.name;
        EXPECT_EQ(world.Log().Count(LogLevel::Error), 1u) << row.name;
        EXPECT_TRUE(world.Log().Contains(LogLevel::Error, row.message)) << row.name;
    }
}

TEST_F(ResourcesTest, AnAssetOfAnotherTypeIsNullWithALogLine)
{
    EXPECT_EQ(Resources::Load<OtherAsset>("Levels/Second"), nullptr);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error,
                                     "asset 'Levels/Second' is a TestConfig, not the type asked for"));
    // The same asset loads through its base type, so the check accepts derived types, and the
    // mismatch above did not spoil the cached asset.
    EXPECT_NE(Resources::Load<BaseConfig>("Levels/Second"), nullptr);
}

TEST_F(ResourcesTest, ADestroyedAssetIsLoadedAgainAndUnloadAllForgetsEverything)
{
    Asset* first = Resources::Load("Levels/Second");
    ASSERT_NE(first, nullptr);
    // The id is copied now because the object can't be read once it is destroyed. Ids are compared
    // instead of pointers, since a new object may reuse the old address.
    const uint64_t firstId = first->InstanceId();
    Object::DestroyImmediate(first);
    Asset* second = Resources::Load("Levels/Second");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->InstanceId(), firstId);

    const uint64_t secondId = second->InstanceId();
    Resources::UnloadAll();
    EXPECT_FALSE(Object::IsAlive(secondId));
    EXPECT_TRUE(Resources::LoadedAssets().empty());
}
