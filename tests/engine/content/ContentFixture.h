#pragma once

#include "ContentTestTypes.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/content/Templates.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

namespace contenttest
{

/// A fresh runtime over the fixture content folder, with the test types registered.
struct ContentFixture : ::testing::Test
{
    engine::testing::World world;

    void SetUp() override
    {
        RegisterContentTestTypes();
        engine::Content::SetRoot(FixtureRoot());
        engine::Resources::UnloadAll();
    }
    void TearDown() override { engine::Resources::UnloadAll(); }
};

} // namespace contenttest
