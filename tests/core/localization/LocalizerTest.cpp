/*
 * Checks which language the game starts in, how a key is looked up with English as the fallback,
 * and how components rewrite their text when the language changes. Most tests write a small set of
 * tables to a temporary content folder, set the device language and then use Localizer or T, which
 * load those tables. A language switch is announced through the shared EventDispatcher, so the
 * fixture clears its listeners around each test. The last two tests read the shipped content
 * instead and also cover the separate LocalizationManager.
 */
#include "core/localization/Localizer.h"
#include "../binding/BindingTestTypes.h"
#include "core/events/EventDispatcher.h"
#include "core/localization/LocaleResource.h"
#include "core/localization/LocaleToken.h"
#include "core/localization/Localizable.h"
#include "core/localization/T.h"
#include "core/utils/TimeUtils.h"
#include "engine/content/Resources.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/localization/SystemLanguageNames.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/testing/World.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace
{
using bindingtest::Label;
using engine::SystemLanguage;
namespace fs = std::filesystem;

/// A content folder holding a Localizer asset with one table per given language; each table maps its
/// keys to Text entries unless the text starts with "float:".
class TableFolder
{
  public:
    using Table = std::map<std::string, std::string>;

    // Writes one LocaleResource file per language and then Localizer.json, which lists them in the
    // order given. The content root is switched last, when the files are complete. Texts go into
    // the JSON unescaped, so a quote or backslash in an entry would break the file.
    explicit TableFolder(const std::vector<std::pair<SystemLanguage, Table>>& tables)
    {
        std::string pattern = (fs::temp_directory_path() / "craftball-locale-XXXXXX").string();
        // mkdtemp replaces the X characters in place, which is why pattern is a writable string
        // and holds the real folder name afterwards.
        m_root = ::mkdtemp(pattern.data()) ? pattern : "";
        fs::create_directories(fs::path(m_root) / "Resources/Localization");
        std::string resources;
        for (const auto& [language, entries] : tables)
        {
            const std::string name = engine::SystemLanguageName(language);
            resources +=
                std::string(resources.empty() ? "" : ", ") + "{ \"asset\": \"Localization/" + name + "\" }";
            std::string translations;
            for (const auto& [key, text] : entries)
            {
                // The prefix is six characters long, so float:1.5 becomes an entry of kind Float
                // with the text 1.5.
                const bool isFloat = text.rfind("float:", 0) == 0;
                translations += std::string(translations.empty() ? "" : ", ") + "{ \"key\": \"" + key +
                                "\", \"data\": { \"kind\": \"" + (isFloat ? "Float" : "Text") +
                                "\", \"text\": \"" + (isFloat ? text.substr(6) : text) + "\" } }";
            }
            Write("Resources/Localization/" + name + ".json",
                  "{ \"type\": \"LocaleResource\", \"fields\": { \"language\": \"" + name +
                      "\", \"categories\": [ { \"name\": \"All\", \"translations\": [ " + translations +
                      " ] } ] } }");
        }
        Write("Resources/Localization/Localizer.json",
              "{ \"type\": \"Localizer\", \"fields\": { \"resources\": [ " + resources + " ] } }");
        engine::Content::SetRoot(m_root);
    }
    // Gives the shipped content root back before deleting the folder, since later tests load from
    // there. The error_code overload reports a failed delete without throwing, which a destructor
    // must not do.
    ~TableFolder()
    {
        engine::Content::SetRoot(CRAFTBALL_CONTENT_DIR);
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

  private:
    void Write(const std::string& relative, const std::string& text)
    {
        // The temporary stream is closed at the end of the statement, so the text is on disk when
        // Write returns.
        std::ofstream(fs::path(m_root) / relative) << text;
    }
    std::string m_root;
};

class LocalizerTest : public ::testing::Test
{
  protected:
    // The dispatcher is shared by the whole process, so handlers left over from an earlier test
    // are removed before the scene exists.
    void SetUp() override
    {
        bindingtest::RegisterTestTypes();
        EventDispatcher::Instance().RemoveAllListeners();
        world.MakeScene();
    }
    // Runs while world is still alive, because members are destroyed after TearDown. Handlers that
    // captured locals of the test body would dangle if they stayed registered.
    void TearDown() override
    {
        EventDispatcher::Instance().RemoveAllListeners();
        bindingtest::ResetTranslationSeams();
    }

    engine::testing::World world;
};

struct ChoiceRow
{
    std::vector<SystemLanguage> tables;
    SystemLanguage device;
    SystemLanguage expected;
};

// WithParamInterface adds parameters to a fixture that is already a Test; TestWithParam would
// bring in a second Test base.
class LanguageChoiceTest : public LocalizerTest, public ::testing::WithParamInterface<ChoiceRow>
{
};

TEST_P(LanguageChoiceTest, TheDeviceLanguageDecidesWithChineseRulesAndEnglishBehind)
{
    std::vector<std::pair<SystemLanguage, TableFolder::Table>> tables;
    for (SystemLanguage l : GetParam().tables)
        tables.push_back({l, {{"k", engine::SystemLanguageName(l)}}});
    TableFolder folder(tables);
    // Stores a choice that must lose. In the row with an English and a Russian table and a German
    // device, following it would give Russian instead of the expected English.
    engine::Preferences::SetInt(Localizer::LanguagePrefKey, static_cast<int>(SystemLanguage::Russian));
    engine::Application::SetSystemLanguage(GetParam().device);
    int changes = 0;
    // Registered before the first Instance() call, because that call makes the choice and sends
    // the event. Added later, the handler would miss it and changes would stay 0.
    EventDispatcher::Instance().AddListener(
        Velmar::EventType::LanguageChanged,
        EventDispatcher::Handler(&changes, "count", [&](Velmar::EventType, const std::any&) { ++changes; }),
        0);

    Localizer* localizer = Localizer::Instance();
    ASSERT_NE(localizer, nullptr);
    EXPECT_EQ(localizer->Language(), GetParam().expected);
    // The default table is the English one whichever language was chosen, and the key fallback
    // relies on it.
    EXPECT_EQ(localizer->Default(), localizer->Get(SystemLanguage::English));
    EXPECT_EQ(Localizer::PrefLanguage(), static_cast<int>(GetParam().expected))
        << "the stored choice never decides at start, and the switch stores the new one";
    EXPECT_EQ(changes, 1);
}

// Traditional Chinese without a table of its own falls to Simplified, while plain Chinese goes to
// English even though Simplified is there. A language that has its own table gets it, as the first
// and last rows show.
INSTANTIATE_TEST_SUITE_P(
    Rules, LanguageChoiceTest,
    ::testing::Values(ChoiceRow{{SystemLanguage::English, SystemLanguage::French},
                                SystemLanguage::French,
                                SystemLanguage::French},
                      ChoiceRow{{SystemLanguage::English, SystemLanguage::ChineseSimplified},
                                SystemLanguage::ChineseTraditional,
                                SystemLanguage::ChineseSimplified},
                      ChoiceRow{{SystemLanguage::English, SystemLanguage::ChineseSimplified},
                                SystemLanguage::Chinese,
                                SystemLanguage::English},
                      ChoiceRow{{SystemLanguage::English, SystemLanguage::Russian},
                                SystemLanguage::German,
                                SystemLanguage::English},
                      ChoiceRow{{SystemLanguage::English, SystemLanguage::ChineseTraditional},
                                SystemLanguage::ChineseTraditional,
                                SystemLanguage::ChineseTraditional}),
    testsupport::RowName());

TEST_F(LocalizerTest, AKeyMissingInTheCurrentTableComesFromEnglish)
{
    TableFolder folder({{SystemLanguage::English, {{"only", "english"}, {"both", "both-en"}}},
                        {SystemLanguage::French, {{"both", "both-fr"}}}});
    engine::Application::SetSystemLanguage(SystemLanguage::French);
    // T::_ looks in the current table first and then in the English one, and gives nullopt when
    // neither has the key. T::_d goes straight to English, so both gives both-en even on a French
    // device.
    EXPECT_EQ(T::_("both"), "both-fr");
    EXPECT_EQ(T::_("only"), "english");
    EXPECT_EQ(T::_("absent"), std::nullopt);
    EXPECT_EQ(T::_d("both"), "both-en");
}

TEST_F(LocalizerTest, UnderscoreGivesTheRawTextAndDTheParsedEnglishValue)
{
    TableFolder folder({{SystemLanguage::English, {{"ratio", "float:1.5"}}}});
    // T::_ returns the stored string whatever the kind of the entry, while T::D converts it by
    // kind, here to the float 1.5. For an unknown key T::D gives a null Value, where T::_ gives
    // nullopt.
    EXPECT_EQ(T::_("ratio"), "1.5");
    EXPECT_EQ(T::D("ratio"), engine::Value(1.5f));
    EXPECT_TRUE(T::D("absent").IsNull());
}

TEST_F(LocalizerTest, AnUnsupportedLanguageChangesNothing)
{
    TableFolder folder({{SystemLanguage::English, {{"k", "en"}}}, {SystemLanguage::German, {{"k", "de"}}}});
    Localizer* localizer = Localizer::Instance();
    localizer->SetLanguage(SystemLanguage::German);
    // Thai has no table, so the call is ignored as a whole. The language, the texts and the stored
    // preference all stay German, and there is no fall back to English as at start.
    localizer->SetLanguage(SystemLanguage::Thai);
    EXPECT_EQ(localizer->Language(), SystemLanguage::German);
    EXPECT_EQ(T::_("k"), "de");
    EXPECT_EQ(Localizer::PrefLanguage(), static_cast<int>(SystemLanguage::German));
    EXPECT_EQ(localizer->SupportedLanguages(),
              (std::vector<SystemLanguage>{SystemLanguage::English, SystemLanguage::German}));
}

TEST_F(LocalizerTest, ATokenPutsTheValueIntoTheTranslationAndFollowsLanguageChanges)
{
    TableFolder folder({{SystemLanguage::English, {{"score", "Score: {0}"}}},
                        {SystemLanguage::German, {{"score", "Punkte: {0}"}}}});
    engine::SceneObject* object = engine::SceneObject::Create("token");
    Label* label = object->AddComponent<Label>();
    // Deactivated before the token is added, so that its key and target are set by the time it is
    // first enabled.
    object->SetActive(false);
    auto* token = object->AddComponent<LocaleToken>();
    token->key = "score";
    token->target.target = label;
    token->target.member = "text";
    object->SetActive(true);

    token->Set(engine::Value(7));
    EXPECT_EQ(label->text, "Score: 7");
    Localizer::Instance()->SetLanguage(SystemLanguage::German);
    // The new value goes into the German pattern, so the token does not hold on to the pattern it
    // used for 7.
    token->Set(engine::Value(8));
    EXPECT_EQ(label->text, "Punkte: 8");
}

TEST_F(LocalizerTest, LocalizableWritesEveryFoundKeyAndRewritesOnLanguageChange)
{
    TableFolder folder({{SystemLanguage::English, {{"title", "Shop"}, {"count", "3"}}},
                        {SystemLanguage::German, {{"title", "Laden"}}}});
    engine::SceneObject* object = engine::SceneObject::Create("localized");
    Label* label = object->AddComponent<Label>();
    // A start value that no table contains, so the 3 expected below can only come from the
    // translation.
    label->number = -1;
    object->SetActive(false);
    auto* localizable = object->AddComponent<Localizable>();
    // The unknown key comes first on purpose, and shares its member with title: it must neither
    // stop the loop nor overwrite the text.
    for (const auto& [key, member] : {std::pair{"missing", "text"}, {"title", "text"}, {"count", "number"}})
    {
        Localizable::Target t;
        t.key = key;
        t.target.target = label;
        t.target.member = member;
        // Translations arrive as text, so "3" has to be converted before it can go into the int
        // member.
        if (std::string(member) == "number")
            t.converter.type = DataConverter::Type::Int;
        localizable->targets.push_back(t);
    }
    object->SetActive(true);
    EXPECT_EQ(label->text, "Shop") << "a missing first key does not stop the others";
    EXPECT_EQ(label->number, 3);

    Localizer::Instance()->SetLanguage(SystemLanguage::German);
    EXPECT_EQ(label->text, "Laden");
    EXPECT_EQ(label->number, 3) << "English fills in the key German lacks";

    // After this the switch to English must not touch the label. It keeps Laden, although the
    // English table has Shop for the same key.
    object->SetActive(false);
    Localizer::Instance()->SetLanguage(SystemLanguage::English);
    EXPECT_EQ(label->text, "Laden") << "a disabled component stops listening";
}

TEST_F(LocalizerTest, TheShippedTablesHoldEveryKeyTheCodeAsksFor)
{
    // No TableFolder here, so the tables come from the shipped content root. The check covers each
    // supported language separately, because the English fallback would otherwise hide a key that
    // Russian lacks.
    Localizer* localizer = Localizer::Instance();
    ASSERT_NE(localizer, nullptr);
    EXPECT_EQ(localizer->SupportedLanguages(),
              (std::vector<SystemLanguage>{SystemLanguage::English, SystemLanguage::Russian}));
    for (SystemLanguage language : localizer->SupportedLanguages())
        for (const char* key : {"Time/Hour", "Time/Hours", "Time/Minute"})
            EXPECT_TRUE(localizer->Get(language)->Contains(key)) << key;

    // LocalizationManager keeps static state and reads its own Terms.json, apart from the
    // Localizer tables. It is reset before the check and again after it so that neither side sees
    // the other's source file or language.
    engine::LocalizationManager::ResetForTests();
    engine::LocalizationManager::SetSourceFile("Resources/Localization/Terms.json");
    EXPECT_EQ(engine::LocalizationManager::GetAllLanguages(),
              (std::vector<std::string>{"English", "Russian"}));
    for (const std::string& language : engine::LocalizationManager::GetAllLanguages())
    {
        engine::LocalizationManager::SetCurrentLanguage(language);
        for (const char* term : {"whoops", "no_ads_message"})
            EXPECT_TRUE(engine::LocalizationManager::GetTranslation(term).has_value()) << term;
    }
    engine::LocalizationManager::ResetForTests();
}

TEST_F(LocalizerTest, ConnectedTranslationsReachShopDurationsAndTheNoAdsTexts)
{
    // Links TimeUtils and the default texts of GlobalConfig to the translation sources. These
    // links are global, and TearDown undoes them.
    core::ConnectTranslations();
    engine::Application::SetSystemLanguage(SystemLanguage::Russian);
    // 5400 s is 1 * 3600 + 30 * 60, so one hour and thirty minutes, with unit letters from the
    // current Localizer table.
    EXPECT_EQ(TimeUtils::FormatTimeSpanInShop(5400), "1ч30м");
    Localizer::Instance()->SetLanguage(SystemLanguage::English);
    EXPECT_EQ(TimeUtils::FormatTimeSpanInShop(5400), "1h30m");
    // Created after the switch to English, yet its texts stay Russian: they come from
    // LocalizationManager, which Localizer::SetLanguage does not change.
    const GlobalConfig config;
    EXPECT_EQ(config.noAdsTitle(), "Упс!") << "the platform library starts in the device language";
    EXPECT_EQ(config.noAdsMessage(), "Сейчас нет доступного видео. Попробуйте позже.");
}
} // namespace
