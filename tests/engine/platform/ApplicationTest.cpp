/*
 * Checks the static Application settings and the way their defaults are derived from the process
 * environment. The fixture tests change settings, folders, links and product facts, then read them
 * back, often after a reset. The table tests put environment variables in place with a scoped
 * guard and build an environment from them, or pass locale names straight to the parser. Because
 * both the settings and the variables belong to the whole process, each test has to put back what
 * it changed.
 */
#include "engine/platform/Application.h"

#include "engine/core/Console.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/PlatformTestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

using namespace engine;

namespace
{
// Application keeps its state between tests, so it is reset on both sides: before, in case an
// earlier test left something, and after, so that no path into this test's folder stays set.
class ApplicationTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder.Path().empty());
        Application::ResetForTests();
    }
    void TearDown() override { Application::ResetForTests(); }

    engine::testing::PlatformTestFolder folder;
};

// Sets (or clears, for nullptr) an environment variable for the life of the guard.
class ScopedVariable
{
  public:
    ScopedVariable(const char* name, const char* value) : m_name(name)
    {
        // Copied into a string because the pointer from getenv may no longer be valid once setenv
        // or unsetenv has run.
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable()
    {
        // The optional tells a variable that was unset from one that was set but empty, and each
        // is put back as it was.
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

  private:
    // Only the pointer is kept, so the name must outlive the guard; the tests pass string
    // literals.
    const char* m_name;
    std::optional<std::string> m_old;
};
} // namespace

TEST_F(ApplicationTest, DataDirMakesTheGivenFolderThePersistentDataFolderItself)
{
    const std::string dir = FileSystem::Join(folder.Path(), "runs/one");
    // The given path is used as it is, with no product name added below it.
    Application::SetPersistentDataPath(dir);
    EXPECT_EQ(Application::PersistentDataPath(), dir);
    EXPECT_TRUE(std::filesystem::is_directory(dir)) << "created on demand";

    const std::string cache = FileSystem::Join(folder.Path(), "cache");
    Application::SetTemporaryCachePath(cache);
    EXPECT_EQ(Application::TemporaryCachePath(), cache);
    EXPECT_TRUE(std::filesystem::is_directory(cache));
}

TEST_F(ApplicationTest, EmptyFolderOverridesAndConfigureRestoreTheEnvironmentDefaults)
{
    ApplicationEnvironment environment;
    environment.platform = RuntimePlatform::Desktop;
    environment.persistentDataPath = FileSystem::Join(folder.Path(), "default-data");
    environment.temporaryCachePath = FileSystem::Join(folder.Path(), "default-cache");
    environment.systemLanguage = SystemLanguage::German;
    Application::Configure(environment);
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Desktop);
    EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::German);

    Application::SetPersistentDataPath(FileSystem::Join(folder.Path(), "override"));
    // The second call takes the override back, so the folder from the configured environment is
    // answered again.
    Application::SetPersistentDataPath("");
    EXPECT_EQ(Application::PersistentDataPath(), environment.persistentDataPath);

    Application::SetTemporaryCachePath(FileSystem::Join(folder.Path(), "override-cache"));
    // Configuring also drops an override, even when the environment is the same as before.
    Application::Configure(environment);
    EXPECT_EQ(Application::TemporaryCachePath(), environment.temporaryCachePath);
}

TEST_F(ApplicationTest, AFolderThatCannotBeCreatedIsLoggedAndStillAnswered)
{
    const std::string file = FileSystem::Join(folder.Path(), "file");
    // A plain file stands where a parent folder is needed, so creating "file/data" below it must
    // fail.
    ASSERT_TRUE(FileSystem::WriteTextFileAtomic(file, "x"));
    const std::string below = FileSystem::Join(file, "data");
    Application::SetPersistentDataPath(below);
    // The capture opens after the path is set, so the error it must see comes from asking for the
    // path.
    ConsoleCapture capture;
    // The path is returned although the folder could not be made, so a caller can't take an answer
    // as proof that the folder exists.
    EXPECT_EQ(Application::PersistentDataPath(), below);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[Application] Persistent data folder unavailable"));
}

TEST_F(ApplicationTest, ResetGivesThePhoneDefaultsAndATestFolderPerProcess)
{
    // Each setting gets a value other than its default, so that one the reset forgets shows up in
    // the checks below.
    Application::SetTargetFrameRate(30);
    Application::SetSleepTimeout(Application::SleepTimeoutNever);
    Application::SetRunInBackground(true);
    Application::SetMultiTouchEnabled(false);
    Application::SetFocused(false);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Application::SetPlatform(RuntimePlatform::Android);
    Application::SetSystemLanguage(SystemLanguage::Korean);
    Application::Quit();
    Application::OpenURL("https://example.com/terms");
    Application::SetPersistentDataPath(folder.Path());

    Application::ResetForTests();
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    EXPECT_EQ(Application::SleepTimeout(), Application::SleepTimeoutSystem);
    EXPECT_FALSE(Application::RunInBackground());
    EXPECT_TRUE(Application::MultiTouchEnabled());
    EXPECT_TRUE(Application::IsFocused());
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaLocalArea);
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Headless);
    EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::English);
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_TRUE(Application::OpenedUrls().empty());

    const ApplicationEnvironment test = TestEnvironment();
    const std::string temp = std::filesystem::temp_directory_path().string();
    // A reverse search limited to position 0 gives 0 only if the path begins with the temporary
    // folder.
    EXPECT_EQ(test.persistentDataPath.rfind(temp, 0), 0u) << test.persistentDataPath;
    // The process id in the path keeps test processes that run at the same time out of each
    // other's folders.
    EXPECT_NE(test.persistentDataPath.find(std::to_string(::getpid())), std::string::npos);
    EXPECT_NE(test.persistentDataPath, test.temporaryCachePath);
}

TEST_F(ApplicationTest, QuitIsRequestedOnceAndLinksAreRecordedNotLaunched)
{
    ConsoleCapture capture;
    Application::Quit();
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());
    // The second request changes nothing and logs nothing.
    EXPECT_EQ(capture.Texts(LogLevel::Info), std::vector<std::string>{"[Application] Quit requested"});

    capture.Clear();
    Application::OpenURL("https://example.com/privacy");
    Application::OpenURL("");
    Application::OpenURL("market://details?id=x");
    // The scheme is matched without regard to case, and the link is recorded just as it was given.
    Application::OpenURL("HTTP://example.com/upper");
    Application::OpenURL("file:///etc/passwd");
    Application::OpenURL("javascript:alert(1)");
    // A scheme with nothing after it is refused, and so is the next link, where a leading space
    // comes before the scheme.
    Application::OpenURL("https://");
    Application::OpenURL(" https://example.com/space");
    EXPECT_EQ(Application::OpenedUrls(),
              (std::vector<std::string>{"https://example.com/privacy", "HTTP://example.com/upper"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "[Application] OpenURL https://example.com/privacy"));
    EXPECT_TRUE(capture.Contains(
        LogLevel::Warning,
        "[Application] OpenURL accepts only http and https links; ignored: market://details?id=x"));
    // Eight links went in: two were recorded and each of the other six gave its own warning.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 6u);
}

TEST(ApplicationEnvironments, UserFoldersFollowXdgAndHome)
{
    // An absolute XDG folder wins and gets the game's name added. An unset or relative one falls
    // back to .local/share or .cache under HOME. A slash at the end of HOME must not be doubled in
    // the result.
    struct Row
    {
        const char* xdgData;
        const char* xdgCache;
        const char* home;
        const char* data;
        const char* cache;
    } rows[] = {
        {"/xdg/data", "/xdg/cache", "/home/p", "/xdg/data/mygame", "/xdg/cache/mygame"},
        {nullptr, nullptr, "/home/p", "/home/p/.local/share/mygame", "/home/p/.cache/mygame"},
        {"", "", "/home/p/", "/home/p/.local/share/mygame", "/home/p/.cache/mygame"},
        {"relative/data", "relative", "/home/p", "/home/p/.local/share/mygame", "/home/p/.cache/mygame"},
    };
    for (const Row& r : rows)
    {
        // The guards must be in place before the environments are built below. They end with each
        // pass of the loop, so every row starts again from the real variables.
        ScopedVariable data("XDG_DATA_HOME", r.xdgData);
        ScopedVariable cache("XDG_CACHE_HOME", r.xdgCache);
        ScopedVariable home("HOME", r.home);
        // Desktop and headless runs share the same folder rules; the checks after the loop show
        // that their platform differs.
        for (const ApplicationEnvironment& e : {DesktopEnvironment("mygame"), HeadlessEnvironment("mygame")})
        {
            EXPECT_EQ(e.persistentDataPath, r.data);
            EXPECT_EQ(e.temporaryCachePath, r.cache);
        }
    }
    EXPECT_EQ(DesktopEnvironment("mygame").platform, RuntimePlatform::Desktop);
    EXPECT_EQ(HeadlessEnvironment("mygame").platform, RuntimePlatform::Headless);
}

TEST(ApplicationEnvironments, LanguageComesFromTheFirstSetLocaleVariable)
{
    // LC_ALL goes before LC_MESSAGES, and that before LANG. The first row sets all three to
    // different languages, and French from LC_ALL wins.
    struct Row
    {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        SystemLanguage language;
    } rows[] = {
        {"fr_FR.UTF-8", "de_DE.UTF-8", "ru_RU.UTF-8", SystemLanguage::French},
        {"", "de_DE.UTF-8", "ru_RU.UTF-8", SystemLanguage::German},
        {nullptr, nullptr, "ru_RU.UTF-8", SystemLanguage::Russian},
        {nullptr, nullptr, nullptr, SystemLanguage::Unknown},
    };
    for (const Row& r : rows)
    {
        // All three are set or cleared for every row; otherwise the locale of the machine running
        // the test could decide the result.
        ScopedVariable all("LC_ALL", r.lcAll);
        ScopedVariable messages("LC_MESSAGES", r.lcMessages);
        ScopedVariable lang("LANG", r.lang);
        EXPECT_EQ(DesktopEnvironment("mygame").systemLanguage, r.language) << (r.lang ? r.lang : "none");
    }
}

TEST(SystemLanguageFromLocale, MapsPosixLocaleNames)
{
    // The language code decides, in either case, and an encoding or a modifier such as "@euro" is
    // ignored. Chinese also needs the region or script: CN and SG give Simplified, TW and HK
    // Traditional, and "zh" alone the general value. A script beats the region, so "zh-Hant-CN" is
    // Traditional despite its CN. Unknown codes and the plain C and POSIX locales give Unknown.
    struct Row
    {
        const char* locale;
        SystemLanguage language;
    } rows[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"de", SystemLanguage::German},
        {"pt_BR", SystemLanguage::Portuguese},
        {"es_ES@euro", SystemLanguage::Spanish},
        {"JA_JP.eucJP", SystemLanguage::Japanese},
        {"ko_KR.UTF-8", SystemLanguage::Korean},
        {"tr_TR", SystemLanguage::Turkish},
        {"ar_EG", SystemLanguage::Arabic},
        {"it_IT", SystemLanguage::Italian},
        {"nb_NO", SystemLanguage::Norwegian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"iw_IL", SystemLanguage::Hebrew},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant-CN", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"C", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (const Row& r : rows)
        EXPECT_EQ(SystemLanguageFromLocale(r.locale), r.language) << r.locale;
}

TEST_F(ApplicationTest, ProductFactsAreTheInfoTheExecutableHandsOverUntilAReset)
{
    ApplicationInfo info;
    info.productName = "Marbles";
    info.identifier = "org.example.marbles";
    info.version = "2.4.1";
    info.versionCode = 41;
    info.debugBuild = true;
    Application::SetInfo(info);
    EXPECT_EQ(Application::ProductName(), "Marbles");
    EXPECT_EQ(Application::Identifier(), "org.example.marbles");
    EXPECT_EQ(Application::Version(), "2.4.1");
    EXPECT_EQ(Application::VersionCode(), 41);
    EXPECT_TRUE(Application::IsDebugBuild());

    Application::ResetForTests();
    // A freshly built info holds the defaults, so the checks still fit if those values change.
    const ApplicationInfo defaults;
    EXPECT_EQ(Application::ProductName(), defaults.productName);
    EXPECT_EQ(Application::Identifier(), defaults.identifier);
    EXPECT_EQ(Application::VersionCode(), defaults.versionCode);
    EXPECT_FALSE(Application::IsDebugBuild());
}
