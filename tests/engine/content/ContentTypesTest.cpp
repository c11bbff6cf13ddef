/*
 * Checks the scan that reports type names used in content but absent from the registry, including
 * its warnings for unreadable input.
 */
#include "ContentTestTypes.h"
#include "engine/content/Content.h"
#include "engine/core/Console.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace contenttest;

TEST(ContentTypesTest, ListsTheTypeNamesTheRegistryDoesNotKnow)
{
    RegisterContentTestTypes();
    // Has to exist before the scan, because the checks below read the warnings it captures.
    ConsoleCapture log;
    // Only component and asset "type" names count, not field values of other documents.
    EXPECT_EQ(Content::UnregisteredTypesIn(FixtureRoot()),
              (std::vector<std::string>{"GhostConfig", "NoSuchComponent"}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Content types: "));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Broken.json is not valid JSON"));

    log.Clear();
    // A missing folder gives an empty list and a warning.
    EXPECT_TRUE(Content::UnregisteredTypesIn(FixtureRoot() + "/NoSuchFolder").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Content types: can't list"));
}
