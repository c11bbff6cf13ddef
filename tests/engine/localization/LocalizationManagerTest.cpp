/*
 * Loads a small translation table from memory and checks language choice, lookup, parameter
 * filling, right-to-left reordering and error logging. The manager is static: a source is loaded
 * first, a language is chosen from it, and later lookups read that state. The fixture therefore
 * resets the manager around each test, and the application as well, because the device language
 * steers the choice made at load. A last test checks the language names alone and needs no
 * fixture.
 */
#include "engine/localization/LocalizationManager.h"
#include "engine/core/Console.h"
#include "engine/localization/SystemLanguageNames.h"
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

namespace
{
using engine::LocalizationManager;

// Each term lists its texts in the order of the languages array. An empty text stands for a
// missing translation and makes the lookup fall back to the first language.
constexpr const char* kSource = R"({
  "languages": [ { "name": "English", "code": "en" }, { "name": "German", "code": "de" },
                 { "name": "Hebrew", "code": "he" } ],
  "terms": { "hello": [ "Hello {[NAME]}", "Hallo {[NAME]}", "שלום {[NAME]}" ],
             "only_en": [ "English only", "", "" ] } })";

class LocalizationManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override { LocalizationManager::ResetForTests(); }
    void TearDown() override
    {
        LocalizationManager::ResetForTests();
        engine::Application::ResetForTests();
    }
};

TEST_F(LocalizationManagerTest, StartsInTheDeviceLanguageWhenTheTableHasIt)
{
    struct Row
    {
        engine::SystemLanguage device;
        const char* expected;
    };
    // The manager is not reset between the rows, so the second load must choose again: Thai is not
    // in the table, and the first language replaces the German picked before.
    for (const Row& r :
         {Row{engine::SystemLanguage::German, "German"}, Row{engine::SystemLanguage::Thai, "English"}})
    {
        engine::Application::SetSystemLanguage(r.device);
        ASSERT_TRUE(LocalizationManager::LoadSource(kSource));
        EXPECT_EQ(LocalizationManager::CurrentLanguage(), r.expected);
    }
    EXPECT_EQ(LocalizationManager::GetAllLanguages(),
              (std::vector<std::string>{"English", "German", "Hebrew"}));
}

TEST_F(LocalizationManagerTest, TranslatesWithParametersAndFallsBackToTheFirstLanguage)
{
    engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
    LocalizationManager::LoadSource(kSource);
    ASSERT_TRUE(LocalizationManager::SetCurrentLanguage("German"));
    const std::string hello = *LocalizationManager::GetTranslation("hello");
    // The lookup returns the text with its placeholder, and filling it is a separate step. A
    // parameter that the text does not mention has no effect.
    EXPECT_EQ(LocalizationManager::ApplyLocalizationParams(hello, {{"NAME", "Ada"}, {"OTHER", "x"}}),
              "Hallo Ada");
    EXPECT_EQ(LocalizationManager::GetTranslation("only_en"), "English only");
    // An unknown term gives no value at all, unlike a known term with an empty text.
    EXPECT_EQ(LocalizationManager::GetTranslation("absent"), std::nullopt);
}

TEST_F(LocalizationManagerTest, RightToLeftLanguagesGetTheirLettersInDisplayOrder)
{
    LocalizationManager::LoadSource(kSource);
    LocalizationManager::SetCurrentLanguage("Hebrew");
    EXPECT_TRUE(LocalizationManager::IsRight2Left());
    EXPECT_EQ(LocalizationManager::ApplyRTLfix("שלום"), "םולש");
    // Each line is reordered on its own, and a run of digits keeps its order: 12 moves to the
    // front but does not become 21.
    EXPECT_EQ(LocalizationManager::ApplyRTLfix("אב 12\nג"), "12 בא\nג");
    // The placeholder moves as one unit with its brackets intact, so parameters can still be
    // filled in after the reordering.
    EXPECT_EQ(LocalizationManager::GetTranslation("hello", true), "{[NAME]} םולש");
    EXPECT_EQ(LocalizationManager::GetTranslation("hello", false), "שלום {[NAME]}");
    LocalizationManager::SetCurrentLanguage("English");
    EXPECT_FALSE(LocalizationManager::IsRight2Left());
}

TEST_F(LocalizationManagerTest, BadSourcesAndUnknownLanguagesAreLogged)
{
    engine::ConsoleCapture log;
    EXPECT_FALSE(LocalizationManager::LoadSource("{ not json", "bad.json"));
    EXPECT_TRUE(LocalizationManager::GetAllLanguages().empty());
    LocalizationManager::LoadSource(kSource);
    EXPECT_FALSE(LocalizationManager::SetCurrentLanguage("Klingon"));
    LocalizationManager::SetSourceFile("Resources/Localization/Missing.json");
    // The table loaded before must be gone once another source is set, even though that source
    // cannot be read.
    EXPECT_TRUE(LocalizationManager::GetAllLanguages().empty());
    const std::vector<std::string> expected = {
        "Localization source bad.json is not a languages and terms document",
        "Localization has no language Klingon"};
    const std::vector<std::string> texts = log.Texts();
    // Fatal on a mismatch, because the lines below index and slice the list.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 2), expected);
    EXPECT_NE(texts[2].find("Missing.json cannot be read"), std::string::npos);
}

TEST(SystemLanguageNamesTest, NamesRoundTripForEveryLanguage)
{
    // Walks the values from 0 up to and including Unknown, so a language placed after Unknown
    // would not be checked.
    for (int i = 0; i <= static_cast<int>(engine::SystemLanguage::Unknown); ++i)
    {
        const auto language = static_cast<engine::SystemLanguage>(i);
        EXPECT_EQ(engine::SystemLanguageFromName(engine::SystemLanguageName(language)), language);
    }
    EXPECT_EQ(engine::SystemLanguageName(engine::SystemLanguage::ChineseSimplified), "ChineseSimplified");
    // Name lookup is case-sensitive and reports an unknown name as no value, not as Unknown.
    EXPECT_EQ(engine::SystemLanguageFromName("english"), std::nullopt);
}
} // namespace
