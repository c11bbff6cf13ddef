/*
 * Checks the build and debug helpers: folder and file switching on a real temporary folder,
 * formula tokenizing, the debug canvas, build variants and the build-time deactivation marker. The
 * switching tests work on pairs of paths, a visible one and the same path with "~" appended, and
 * compare both the returned note and what is left on disk. The canvas tests need a world, and the
 * destruction of a duplicate is checked after a step. The tokenizer and configuration tests need
 * neither folder nor world.
 */
#include "core/tools/BuildConfiguration.h"
#include "core/tools/BuildToolUtils.h"
#include "core/tools/DebugCanvas.h"
#include "core/tools/DisableForBuild.h"
#include "core/tools/FormularDrawerAttribute.h"
#include "core/tools/QualityPanel.h"

#include "engine/content/Content.h"
#include "engine/core/Text.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/PlatformTestFolder.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;

class BuildToolUtilsTest : public ::testing::Test
{
  protected:
    // The project path is derived from the content root, so pointing the root at a subfolder makes
    // the temporary folder the project. The members are already constructed when this body runs,
    // so folder can be used.
    BuildToolUtilsTest() { engine::Content::SetRoot(folder.Path() + "/content"); }
    // The root is static state; setting it back keeps later tests from pointing at this temporary
    // folder.
    ~BuildToolUtilsTest() override { engine::Content::SetRoot("content"); }
    std::string Path(const std::string& name) const { return folder.Path() + "/" + name; }
    void MakeFile(const std::string& name) const { std::ofstream(Path(name)) << "x"; }

    engine::testing::World world;
    engine::testing::PlatformTestFolder folder;
};

TEST_F(BuildToolUtilsTest, ProjectPathIsTheParentOfTheContentFolder)
{
    EXPECT_EQ(BuildToolUtils::ProjectPath(), folder.Path());
    EXPECT_EQ(BuildToolUtils::FullPath("Assets/Ads"), folder.Path() + "/Assets/Ads");
}

TEST_F(BuildToolUtilsTest, HiddenFolderIsRenamedBackThenAlreadyInPlace)
{
    const std::string ads = Path("Ads");
    // Creates the hidden folder with a child, so the test can tell that the rename moves the
    // contents and does not just make an empty folder.
    fs::create_directories(ads + "~/inner");
    EXPECT_EQ(BuildToolUtils::EnsureFolder(ads, true), ads + "~ => " + ads);
    EXPECT_TRUE(fs::is_directory(ads + "/inner"));
    EXPECT_FALSE(fs::exists(ads + "~"));
    // A second call with the same wish changes nothing and only reports so, which makes repeated
    // calls harmless.
    EXPECT_EQ(BuildToolUtils::EnsureFolder(ads, true), ads + " already in place!");
}

TEST_F(BuildToolUtilsTest, FolderAndFileSwitchTable)
{
    // One starting state, the wanted state and the result. When both paths exist, the unwanted one
    // is removed: with wanted true the hidden path goes, with wanted false the visible one. When
    // neither exists, nothing is created and the note says so.
    struct Row
    {
        bool visible;
        bool hidden;
        bool wanted;
        const char* note; // {0} = path, {1} = hidden path
        bool visibleAfter;
        bool hiddenAfter;
    };
    const Row rows[] = {
        {true, true, true, "{0} and {1} both exist. Removing {1}", true, false},
        {true, true, false, "{0} and {1} both exist. Removing {0}", false, true},
        {false, false, true, "Cannot find {0} nor {1}", false, false},
        {true, false, false, "{0} => {1}", false, true},
        {false, true, false, "{1} already in place!", false, true},
    };
    // Files and folders must give the same notes and end states, so the same rows run through
    // EnsureFolder and EnsureFile.
    for (const bool asFolder : {true, false})
        for (const Row& row : rows)
        {
            const std::string path = Path(asFolder ? "Folder" : "File.txt");
            const std::string hidden = path + "~";
            SCOPED_TRACE(std::string(row.note) + (asFolder ? " (folder)" : " (file)"));
            // Rows reuse the same two paths, so what the previous row left must go first;
            // remove_all accepts files, folders and missing paths alike.
            fs::remove_all(path);
            fs::remove_all(hidden);
            // Pairs each path with its flag, so one loop body creates whichever of the two the row
            // asks for.
            for (const auto& [present, at] : {std::pair{row.visible, path}, std::pair{row.hidden, hidden}})
                if (present)
                {
                    if (asFolder)
                        fs::create_directories(at);
                    else
                        std::ofstream(at) << "x";
                }
            const std::string note = asFolder ? BuildToolUtils::EnsureFolder(path, row.wanted)
                                              : BuildToolUtils::EnsureFile(path, row.wanted);
            // Fills the row's template with the real paths: "{0} => {1}" becomes the visible path,
            // an arrow and the hidden path.
            EXPECT_EQ(note, engine::Format(row.note, path, hidden));
            EXPECT_EQ(fs::exists(path), row.visibleAfter);
            EXPECT_EQ(fs::exists(hidden), row.hiddenAfter);
        }
}

TEST_F(BuildToolUtilsTest, RenameDirRefusesWithErrorLines)
{
    fs::create_directories(Path("a"));
    fs::create_directories(Path("b"));
    // Refused because the target exists; the next call is refused because the source is missing.
    // Each adds one error line, and the log is compared in that order.
    EXPECT_FALSE(BuildToolUtils::RenameDir(Path("a"), Path("b")));
    EXPECT_FALSE(BuildToolUtils::RenameDir(Path("missing"), Path("c")));
    EXPECT_EQ(world.Log().Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"Both " + Path("a") + ", " + Path("b") + " exist",
                                        Path("missing") + " not found"}));
    // The refused rename left "a" in place, so it can still move to the free name "c".
    EXPECT_TRUE(BuildToolUtils::RenameDir(Path("a"), Path("c")));
    EXPECT_TRUE(BuildToolUtils::FolderExists(Path("c")));
}

TEST(FormularTokenizerTest, SplitsAtStopTokens)
{
    struct Row
    {
        const char* formula;
        std::vector<std::string> tokens;
    };
    // A stop token is "[F]" with an optional suffix such as "_b", and the text between stop tokens
    // is kept as it is, spaces included. So "[F]_b*3" gives "[F]_b" and "*3", and an empty formula
    // gives no tokens at all.
    const Row rows[] = {
        {"[F] x 2", {"[F]", " x 2"}},
        {"a+[F]", {"a+", "[F]"}},
        {"[F]_b*3", {"[F]_b", "*3"}},
        {"2 * [F] + [F]", {"2 * ", "[F]", " + ", "[F]"}},
        {"", {}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(FormularDrawerAttribute::Tokenize(row.formula), row.tokens) << row.formula;
}

TEST(FormularTokenizerTest, RejectsABrokenStopToken)
{
    // Written as try and catch because the message is checked as well as the type; FAIL is reached
    // only if Tokenize returns normally.
    try
    {
        FormularDrawerAttribute::Tokenize("[F!");
        FAIL() << "no error";
    }
    catch (const FormularDrawerAttribute::TokenError& e)
    {
        EXPECT_STREQ(e.what(), "Invalid char !");
    }
    // The constructor tokenizes its formula, so tokens is filled without a further call.
    const FormularDrawerAttribute attribute("Owner", "Cost", "[F] x 2");
    EXPECT_EQ(attribute.tokens, (std::vector<std::string>{"[F]", " x 2"}));
    EXPECT_EQ(attribute.fixedWidth, -1.f);
}

TEST(DebugCanvasTest, FirstCanvasWinsAndALaterCopyDestroysItsObject)
{
    engine::testing::World world;
    world.MakeScene();
    engine::SceneObject* firstObject = engine::SceneObject::Create("Debug");
    auto* first = firstObject->AddComponent<DebugCanvas>();
    engine::SceneObject* secondObject = engine::SceneObject::Create("Debug2");
    // A Ref tests false once its object is destroyed, so it can be checked after the step, when
    // the raw pointer must no longer be used.
    const engine::Ref<engine::SceneObject> second = secondObject;
    secondObject->AddComponent<DebugCanvas>();
    EXPECT_EQ(DebugCanvas::Instance(), first);
    // The duplicate's object is gone after this frame, while the first canvas and its object stay.
    world.Step();
    EXPECT_FALSE(second);
    EXPECT_TRUE(engine::IsAlive(firstObject));
    EXPECT_EQ(DebugCanvas::Instance(), first);
}

TEST(DebugCanvasTest, PanelsToggle)
{
    engine::testing::World world;
    world.MakeScene();
    engine::SceneObject* root = engine::SceneObject::Create("Debug");
    engine::SceneObject* panel = engine::SceneObject::Create("Panel", root->GetTransform());
    engine::SceneObject* quality = engine::SceneObject::Create("Quality", root->GetTransform());
    quality->AddComponent<QualityPanel>();
    // Starts inactive so that one toggle must turn it on, the opposite direction to the debug
    // panel, which starts active.
    quality->SetActive(false);
    auto* canvas = root->AddComponent<DebugCanvas>();
    canvas->debugPanel = panel;

    canvas->ToggleDebugPanel();
    EXPECT_FALSE(panel->ActiveSelf());
    // The quality object was not assigned to the canvas as debugPanel was, yet it is reached even
    // while inactive, and the text passed plays no part.
    canvas->ToggleQuality("ignored");
    EXPECT_TRUE(quality->ActiveSelf());
    canvas->Hide();
    EXPECT_FALSE(root->ActiveSelf());
    // Show is called directly on a component whose object is inactive, which works because a plain
    // method call does not depend on the active state.
    canvas->Show();
    EXPECT_TRUE(root->ActiveSelf());
}

TEST(BuildConfigurationTest, AndroidIsThePlatform)
{
    BuildConfiguration config;
    // Only the Android list is filled, so finding "store" through CurrentPlatformVariants shows
    // that this list is the one chosen. A variant starts with no directories.
    config.variantsAndroid.push_back({});
    config.variantsAndroid[0].name = "store";
    EXPECT_EQ(BuildConfiguration::Platform(), 11);
    ASSERT_EQ(config.CurrentPlatformVariants().size(), 1u);
    EXPECT_EQ(config.CurrentPlatformVariants()[0].name, "store");
    EXPECT_TRUE(config.CurrentPlatformVariants()[0].directories.empty());
}

TEST(DisableForBuildTest, DeactivatesItsObject)
{
    engine::testing::World world;
    world.MakeScene();
    auto* marker = engine::SceneObject::Create("Debug only")->AddComponent<DisableForBuild>();
    marker->PrepareForBuild();
    // The object is deactivated, not destroyed, so the marker can still be used to reach it.
    EXPECT_FALSE(marker->GetSceneObject()->ActiveSelf());
}
} // namespace
