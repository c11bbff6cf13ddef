#include "engine/content/Content.h"
#include "game/GameTypes.h"

#include <gtest/gtest.h>

// Every component and asset type the authored content names must be known to the registry, or the
// loader would skip it with a warning and the game would quietly miss a piece.
TEST(ContentTypes, EveryTypeNamedInContentIsRegistered)
{
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    EXPECT_EQ(engine::Content::UnregisteredTypesIn(CRAFTBALL_CONTENT_DIR), std::vector<std::string>{});
}
