/*
 * Tests of the savers that keep data in the application's persistent folder. DataSaver turns a
 * value into JSON or a binary object graph through the DataSerializable specialization of its
 * type, ImageSaver stores textures as image files, and StorageUtils empties the folder. The
 * fixture points the persistent path at a temporary folder before a saver is built, since a saver
 * has its full path from construction on. Failures come back as false, nullopt or nullptr, and the
 * tests check the log alongside.
 */
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/serialization/NrbfGraph.h"
#include "engine/testing/World.h"
#include "toolkit/collections/DataSaver.h"
#include "toolkit/collections/ImageSaver.h"
#include "toolkit/collections/StorageUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using engine::LogLevel;
using namespace TamselExtra;

namespace
{
struct Progress
{
    std::string name;
    int level = 0;
    float speed = 0.f;
    bool operator==(const Progress&) const = default;
};

// Has no DataSerializable specialization, so constructing a DataSaver for it throws.
struct NoMark
{
};

// A type with both forms: its JSON form and its object graph.
struct Score
{
    int points = 0;
    bool operator==(const Score&) const = default;
};
} // namespace

// Specializations have to be declared before the first use that would instantiate them, which is
// why they stand ahead of the tests and outside the unnamed namespace.
template <> struct TamselExtra::DataSerializable<Score>
{
    static engine::Value ToJson(const Score& s)
    {
        engine::Value v = engine::Value::EmptyRecord();
        v.Set("points", s.points);
        return v;
    }
    // Gives nullopt when points is absent or not an integer, so a damaged record is refused
    // instead of read as zero.
    static std::optional<Score> FromJson(const engine::Value& v)
    {
        const engine::Value* p = v.Find("points");
        if (!p || !p->AsInteger())
            return std::nullopt;
        return Score{static_cast<int>(*p->AsInteger())};
    }
    // Builds a class record with one Int32 member and hands it to the graph; the value returned by
    // AddClass stands for that record, as the root does in FromNrbf.
    static engine::NrbfValue ToNrbf(const Score& s, engine::NrbfGraph& graph)
    {
        engine::NrbfClass c;
        c.name = "Game.Score";
        c.library = "Game";
        c.members.push_back({"points", engine::NrbfMemberType::Primitive(engine::NrbfPrimitiveType::Int32),
                             engine::NrbfValue::Int32(s.points)});
        return graph.AddClass(std::move(c));
    }
    // Takes the first member by position and checks neither the class name nor the member name, so
    // keeping out foreign classes rests on the list from NrbfClasses.
    static std::optional<Score> FromNrbf(const engine::NrbfGraph& graph, const engine::NrbfValue& root)
    {
        const engine::NrbfClass* c = graph.GetClass(root);
        if (!c || c->members.empty() || !c->members[0].value.AsInt32())
            return std::nullopt;
        return Score{*c->members[0].value.AsInt32()};
    }
    static std::vector<std::string> NrbfClasses() { return {"Game.Score"}; }
};

// Covers JSON only, without the Nrbf functions, so the binary calls on a DataSaver<Progress>
// report failure at run time.
template <> struct TamselExtra::DataSerializable<Progress>
{
    static engine::Value ToJson(const Progress& p)
    {
        engine::Value v = engine::Value::EmptyRecord();
        v.Set("name", p.name);
        v.Set("level", p.level);
        v.Set("speed", p.speed);
        return v;
    }
    static std::optional<Progress> FromJson(const engine::Value& v)
    {
        const engine::Value* name = v.Find("name");
        const engine::Value* level = v.Find("level");
        const engine::Value* speed = v.Find("speed");
        if (!name || !name->Get<std::string>() || !level || !level->AsInteger() || !speed ||
            !speed->AsNumber())
            return std::nullopt;
        return Progress{*name->Get<std::string>(), static_cast<int>(*level->AsInteger()),
                        static_cast<float>(*speed->AsNumber())};
    }
};

namespace
{
// A fresh persistent data folder per test, dropped afterwards.
struct SaverTest : ::testing::Test
{
    engine::testing::World world;
    fs::path folder;
    void SetUp() override
    {
        // Test name and process id keep parallel runs apart, and leftovers of an earlier run under
        // the same name are cleared first.
        folder = fs::temp_directory_path() /
                 ("toolkit-savers-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.generic_string());
    }
    void TearDown() override
    {
        engine::Application::SetPersistentDataPath("");
        std::error_code ec;
        // The error_code overload keeps a failed deletion from throwing out of TearDown.
        fs::remove_all(folder, ec);
    }
    std::string In(const std::string& name) const { return (folder / name).generic_string(); }
};
} // namespace

TEST_F(SaverTest, DataSaverRoundTripDefaultNamesAndRemoval)
{
    EXPECT_EQ(DataSaver<Progress>().filePath, In("gameData.dat"));
    // A name of blanks counts as no name and falls back to gameData.dat.
    EXPECT_EQ(DataSaver<Progress>("   ").filePath, In("gameData.dat"));
    const DataSaver<Progress> saver("p.json");
    EXPECT_EQ(saver.filePath, In("p.json"));

    // The quotes in the name exercise escaping, and 1.5 is exact in binary, so the expected text
    // is stable.
    const Progress p{"ball \"one\"", 7, 1.5f};
    ASSERT_TRUE(saver.SaveData(p));
    std::string text;
    ASSERT_TRUE(engine::FileSystem::ReadTextFile(saver.filePath, text));
    EXPECT_EQ(text, R"({"name":"ball \"one\"","level":7,"speed":1.5})") << "compact JSON";
    EXPECT_EQ(saver.LoadData(), p);

    saver.RemoveData();
    EXPECT_EQ(saver.LoadData(), std::nullopt);
    saver.RemoveData();
    // The log is compared whole and in order: loading a missing file is plain information, and
    // removing writes its line even when the file is already gone.
    EXPECT_EQ(world.Log().Texts(LogLevel::Info),
              (std::vector<std::string>{"Data saved at " + In("p.json"), "Data loaded from " + In("p.json"),
                                        "Removed data at " + In("p.json"), "No file to load data",
                                        "Removed data at " + In("p.json")}));

    EXPECT_TRUE(saver.JsonSerialize(p));
    EXPECT_EQ(saver.JsonDeserialize(), p);
    EXPECT_THROW(DataSaver<NoMark>{}, std::logic_error);
    try
    {
        DataSaver<NoMark> bad;
    }
    catch (const std::logic_error& e)
    {
        EXPECT_STREQ(e.what(), "Data type class must be Serializable.");
    }
}

TEST_F(SaverTest, DataSaverFailuresAreReportedNotSaved)
{
    // The folder sub does not exist and SaveData does not create it, so the write fails.
    const DataSaver<Progress> saver("sub/missing-folder.json");
    EXPECT_FALSE(saver.SaveData(Progress{"x", 1, 1}));
    EXPECT_FALSE(saver.SaveData(Progress{"nan", 1, std::nanf("")})) << "a number without a JSON form";
    for (const std::string& line : world.Log().Texts(LogLevel::Info))
        EXPECT_EQ(line.find("Data saved at"), std::string::npos) << line;
    EXPECT_EQ(world.Log().Texts(LogLevel::Error).size(), 2u);

    const DataSaver<Progress> damaged("damaged.json");
    struct Row
    {
        const char* content;
    };
    for (const Row r : {Row{"not json"}, Row{R"({"name":3})"}, Row{""}})
    {
        SCOPED_TRACE(r.content);
        ASSERT_TRUE(engine::FileSystem::WriteTextFileAtomic(damaged.filePath, r.content));
        EXPECT_EQ(damaged.LoadData(), std::nullopt);
        EXPECT_EQ(damaged.JsonDeserialize(), std::nullopt);
    }
    // Two errors came from the failed saves; the three damaged files add three more, although each
    // is read twice.
    EXPECT_EQ(world.Log().Texts(LogLevel::Error).size(), 5u);
    EXPECT_FALSE(saver.BinarySerialize(Progress{})) << "Progress has no binary form";
    EXPECT_EQ(saver.BinaryDeserialize(), std::nullopt);
}

TEST_F(SaverTest, ImageSaverInASubFolder)
{
    const ImageSaver saver("shots");
    EXPECT_EQ(saver.folderPath, In("shots"));
    engine::Texture2D* tex = engine::Texture2D::Create(5, 3);
    // The last pixel of a 5 by 3 image: rows are stored one after another, so (4, 2) is read back
    // at index 5 * 2 + 4 = 14.
    tex->SetPixel(4, 2, engine::Color::Red());
    const auto wrapper = saver.SaveTexture2D(tex, "a.png");
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(wrapper->path, In("shots/a.png"));
    EXPECT_EQ(wrapper->texture, tex);
    EXPECT_TRUE(fs::exists(folder / "shots" / "a.png"));

    engine::Texture2D* loaded = saver.LoadTexture2D("a.png");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Width(), 5);
    EXPECT_EQ(loaded->Height(), 3);
    EXPECT_EQ(loaded->GetPixels32()[5 * 2 + 4], engine::Color32(255, 0, 0, 255));
    EXPECT_EQ(saver.LoadTexture2D("none.png"), nullptr);

    std::ofstream(folder / "shots" / "bad.png") << "not an image";
    EXPECT_EQ(saver.LoadTexture2D("bad.png"), nullptr) << "undecodable bytes give nothing";
    const auto infos = world.Log().Texts(LogLevel::Info);
    EXPECT_NE(std::find(infos.begin(), infos.end(), "Wrote texture to " + In("shots/a.png")), infos.end());
    EXPECT_NE(std::find(infos.begin(), infos.end(), "Loaded texture from bytes"), infos.end());
    EXPECT_FALSE(world.Log().Texts(LogLevel::Error).empty());
}

TEST_F(SaverTest, ClearPersistentDataPathRemovesLinksNotTheirTargets)
{
    StorageUtils::ClearPersistentDataPath();
    EXPECT_TRUE(world.Log().Texts().empty()) << "an empty folder logs nothing";

    // Appending to the path text makes a sibling of the folder, out of reach of the clearing
    // unless a link is followed.
    const fs::path outside = folder.string() + "-outside";
    fs::create_directories(outside / "kept");
    std::ofstream(outside / "kept" / "precious.txt") << "keep me";
    fs::create_directories(folder / "sub" / "deep");
    std::ofstream(folder / "sub" / "deep" / "f.txt") << "x";
    std::ofstream(folder / "top.txt") << "y";
    fs::create_directory_symlink(outside / "kept", folder / "link-to-folder");
    fs::create_directory_symlink(outside / "kept", folder / "sub" / "inner-link");

    StorageUtils::ClearPersistentDataPath();
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_TRUE(fs::exists(outside / "kept" / "precious.txt"));
    const auto lines = world.Log().Texts(LogLevel::Info);
    // Three lines for the three entries directly in the folder: sub, top.txt and link-to-folder.
    // What lies inside sub goes with it and gets no line.
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "Clear persistent: " + In("sub")) << "folders first";
    // TearDown removes just the test's own folder, so the sibling is deleted here.
    fs::remove_all(outside);
}

TEST_F(SaverTest, BinaryFormReadsOnlyItsOwnClasses)
{
    const DataSaver<Score> saver("score.bin");
    EXPECT_EQ(saver.BinaryDeserialize(), std::nullopt) << "no file";
    ASSERT_TRUE(saver.BinarySerialize(Score{42}));
    EXPECT_EQ(saver.BinaryDeserialize(), Score{42});

    // A graph of another class in the same file is refused by the reader's allow-list.
    engine::NrbfGraph other;
    // The payload has the same shape as a Score, one Int32 named points, so Score's FromNrbf would
    // accept it; the refusal has to come from the class name.
    engine::NrbfClass c;
    c.name = "Other.Payload";
    c.library = "Other";
    c.members.push_back({"points", engine::NrbfMemberType::Primitive(engine::NrbfPrimitiveType::Int32),
                         engine::NrbfValue::Int32(1)});
    other.SetRoot(other.AddClass(std::move(c)));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(engine::NrbfWriter::TryWrite(other, bytes));
    ASSERT_TRUE(engine::FileSystem::WriteFileAtomic(saver.filePath, bytes));
    EXPECT_EQ(saver.BinaryDeserialize(), std::nullopt);
    const uint8_t junk[] = {1, 2, 3};
    ASSERT_TRUE(engine::FileSystem::WriteFileAtomic(saver.filePath, junk));
    EXPECT_EQ(saver.BinaryDeserialize(), std::nullopt);
    EXPECT_FALSE(world.Log().Texts(LogLevel::Error).empty());
}
