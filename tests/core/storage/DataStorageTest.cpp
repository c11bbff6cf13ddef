/*
 * Checks that key-value storages survive a round trip to disk, an interrupted or failing save and
 * damaged content, whichever serializer they use. The parameterised tests repeat each case for the
 * binary, BSON and JSON serializers, and opening a second storage on the same path plays the part
 * of a restart, since opening reads the file. A save moves the old file to "-bak" before it
 * serialises and deletes that backup once it succeeds, which is what the recovery tests rely on.
 * The remaining tests pin down value conversions, the exact text and bytes of two formats, and the
 * shared instances.
 */
#include "core/storage/AbstractPersistentData.h"
#include "core/storage/BinaryDataStorage.h"
#include "core/storage/BinaryPersistentDataStorage.h"
#include "core/storage/BinarySerializer.h"
#include "core/storage/BsonDataStorage.h"
#include "core/storage/BsonPersistentDataStorage.h"
#include "core/storage/BsonSerializer.h"
#include "core/storage/CommonDataStorageExtension.h"
#include "core/storage/IDataPersistent.h"
#include "core/storage/JsonDataStorage.h"
#include "core/storage/JsonPersistentDataStorage.h"
#include "core/storage/JsonSerializer.h"
#include "core/storage/SettingsDataStorage.h"
#include "core/storage/StorageLocation.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/PlatformTestFolder.h"
#include "engine/serialization/NrbfBytes.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

using engine::LogLevel;
using Ext = CommonDataStorageExtension;

namespace
{

// A record of the economy framework's kind: one double under its class name.
class BoostData : public AbstractPersistentData
{
  public:
    double endTime = 0;
    // Written into the files as the type name, and the same string that RegisterKind receives, so
    // that reading can create the record again.
    std::string ClassName() const override { return "Velmar.PowerUp+Data"; }
    std::vector<Field> GetFields() const override { return {{"endTime", endTime}}; }
    bool SetField(std::string_view name, const StorageValue& value) override
    {
        // Only a double is accepted, with no conversion from integers; a wrong type or an unknown
        // name returns false and leaves endTime as it was.
        const double* d = std::get_if<double>(&value);
        if (name != "endTime" || !d)
            return false;
        endTime = *d;
        return true;
    }
};

class Boost : public IDataPersistent
{
  public:
    double endTime = 0;
    std::string Key() const override { return "video_gold"; }
    std::shared_ptr<AbstractPersistentData> GetPersistentData() const override
    {
        // Each call builds a new record, so changing the Boost after Store does not alter what was
        // stored.
        auto data = std::make_shared<BoostData>();
        data->endTime = endTime;
        return data;
    }
    void BindPersistentData(const std::shared_ptr<AbstractPersistentData>& data) override
    {
        // A null pointer or a record of another kind fails the cast, and endTime keeps its value.
        if (auto* boost = dynamic_cast<BoostData*>(data.get()))
            endTime = boost->endTime;
    }
};

// Fails every write, as a serializer that meets a value it cannot write does.
class BrokenSerializer : public ISerializer
{
  public:
    explicit BrokenSerializer(std::shared_ptr<ISerializer> inner) : m_inner(std::move(inner)) {}
    void Serialize(const std::any&, std::vector<uint8_t>&) const override
    {
        throw std::runtime_error("disk full");
    }
    std::any Deserialize(std::span<const uint8_t> bytes) const override
    {
        // Reading still works through the inner serializer, so a storage can load an existing file
        // first and fail only when it saves.
        return m_inner->Deserialize(bytes);
    }

  private:
    std::shared_ptr<ISerializer> m_inner;
};

struct Kind
{
    // Becomes the suffix of the test name, so googletest needs it to be unique and free of spaces
    // and punctuation.
    const char* name;
    std::function<std::shared_ptr<ISerializer>()> serializer;
};

const std::vector<Kind> kKinds = {
    {"binary", [] { return std::make_shared<BinarySerializer>(); }},
    {"bson", [] { return std::make_shared<BsonSerializer>(); }},
    {"json", [] { return std::make_shared<JsonSerializer>(); }},
};

} // namespace

class DataStorageTest : public ::testing::TestWithParam<Kind>
{
  protected:
    DataStorageTest()
    {
        // Registered before a test opens a storage, because reading a record needs the creator for
        // its class name.
        AbstractPersistentData::RegisterKind("Velmar.PowerUp+Data",
                                             [] { return std::make_shared<BoostData>(); });
        engine::Application::SetPersistentDataPath(m_folder.Path());
        // Set in the body and not in an initialiser, because m_folder is declared after path and
        // is constructed later.
        path = engine::FileSystem::Join(m_folder.Path(), "data.dat");
    }

    std::unique_ptr<AbstractDataStorage> Open(std::shared_ptr<ISerializer> serializer = nullptr) const
    {
        // Each call gives an independent storage on the same file; with no argument it uses a new
        // serializer of the kind under test.
        return std::make_unique<AbstractDataStorage>(path, serializer ? serializer : GetParam().serializer());
    }
    bool Exists(const std::string& p) const { return engine::FileSystem::Exists(p); }

    engine::testing::World world;
    std::string path;

  private:
    engine::testing::PlatformTestFolder m_folder;
};

INSTANTIATE_TEST_SUITE_P(Kinds, DataStorageTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(DataStorageTest, AFreshStorageStartsAtLevelOne)
{
    const auto storage = Open();
    // Level is the one counter whose default is 1; the others start at 0. Opening neither creates
    // a file nor logs an error when there is none.
    EXPECT_EQ(storage->Level(), 1);
    EXPECT_EQ(storage->Gold(), 0);
    EXPECT_EQ(storage->Diamond(), 0);
    EXPECT_EQ(storage->XP(), 0);
    EXPECT_EQ(storage->Taps(), 0);
    EXPECT_FALSE(Exists(path));
    EXPECT_EQ(world.Log().Count(LogLevel::Error), 0u);
}

TEST_P(DataStorageTest, ValuesAndRecordsReadBack)
{
    {
        const auto storage = Open();
        storage->SetGold(12.5);
        // 2^40 does not fit in 32 bits, so the value only reads back if the format keeps it as a
        // 64-bit integer.
        storage->SetTaps(int64_t(1) << 40);
        Ext::SetString(*storage, "name", "Zoë");
        Ext::SetBool(*storage, "on", true);
        Ext::SetFloat(*storage, "volume", 0.1f);
        Ext::SetVector3(*storage, "spot", engine::Vector3(1, 2, 3));
        Boost boost;
        boost.endTime = 99.25;
        storage->Store(boost);
        ASSERT_TRUE(storage->Save());
    }
    // The first storage is gone with its scope, so everything below comes from the file.
    const auto storage = Open();
    EXPECT_EQ(storage->Gold(), 12.5);
    EXPECT_EQ(storage->Level(), 1);
    EXPECT_EQ(storage->Taps(), int64_t(1) << 40);
    EXPECT_EQ(Ext::GetString(*storage, "name"), "Zoë");
    EXPECT_TRUE(Ext::GetBool(*storage, "on"));
    // Compared exactly: a float has to come back with the same bits, whatever number type the
    // format stores it in.
    EXPECT_EQ(Ext::GetFloat(*storage, "volume"), 0.1f);
    EXPECT_EQ(Ext::GetVector3(*storage, "spot"), engine::Vector3(1, 2, 3));
    Boost boost;
    ASSERT_TRUE(storage->HasData("video_gold"));
    boost.BindPersistentData(storage->GetData("video_gold"));
    EXPECT_EQ(boost.endTime, 99.25);
    storage->RemoveData("video_gold");
    EXPECT_FALSE(storage->HasData("video_gold"));
}

TEST_P(DataStorageTest, OnlyTheBackupPresentIsRecovered)
{
    {
        const auto storage = Open();
        storage->SetGold(7);
        ASSERT_TRUE(storage->Save());
    }
    // Leaves the disk as a save does that stopped after moving the old file away.
    engine::FileSystem::Rename(path, path + "-bak");
    const auto storage = Open();
    // Comparing the whole list also proves that recovery logs this one error and nothing else.
    EXPECT_EQ(world.Log().Texts(LogLevel::Error),
              (std::vector<std::string>{"[DataStorage] Recover " + path + " from " + path + "-bak"}));
    EXPECT_EQ(storage->Gold(), 7);
    EXPECT_TRUE(Exists(path));
    EXPECT_FALSE(Exists(path + "-bak"));
}

TEST_P(DataStorageTest, WithBothFilesTheMainIsReadAndTheBackupGoesWithTheNextSave)
{
    {
        const auto storage = Open();
        storage->SetGold(1);
        ASSERT_TRUE(storage->Save());
        // The copy goes to "-old" first because the second save would delete a file named "-bak".
        // After the rename the main file holds gold 2 and the backup gold 1.
        std::filesystem::copy_file(path, path + "-old");
        storage->SetGold(2);
        ASSERT_TRUE(storage->Save());
        engine::FileSystem::Rename(path + "-old", path + "-bak");
    }
    const auto storage = Open();
    EXPECT_EQ(storage->Gold(), 2);
    // Opening leaves the backup alone when the main file exists; the next successful save removes
    // it.
    EXPECT_TRUE(Exists(path + "-bak"));
    ASSERT_TRUE(storage->Save());
    EXPECT_FALSE(Exists(path + "-bak"));
    EXPECT_FALSE(Exists(path + "-tmp"));
}

TEST_P(DataStorageTest, ASaveFailingWhileSerialisingKeepsTheOldContentAsBackup)
{
    {
        const auto storage = Open();
        storage->SetGold(3);
        ASSERT_TRUE(storage->Save());
    }
    {
        // Opens the file holding gold 3 through the inner serializer; only the save below throws.
        const auto storage = Open(std::make_shared<BrokenSerializer>(GetParam().serializer()));
        storage->SetGold(4);
        EXPECT_FALSE(storage->Save());
        EXPECT_EQ(
            world.Log().Texts(LogLevel::Error),
            (std::vector<std::string>{"[DataStorage] Saving " + path + " error disk full at DataStorage"}));
    }
    // The old file was moved away before serialising began, so after the failure only the backup
    // exists. The next open recovers gold 3, and the unsaved 4 is lost.
    EXPECT_FALSE(Exists(path));
    EXPECT_TRUE(Exists(path + "-bak"));
    const auto storage = Open();
    EXPECT_EQ(storage->Gold(), 3);
}

TEST_P(DataStorageTest, ADamagedFileIsLoggedAndGivesAnEmptyStorage)
{
    ASSERT_TRUE(engine::FileSystem::WriteTextFileAtomic(path, "\x01garbage"));
    const auto storage = Open();
    // Only the last message is checked, because a serializer may log errors of its own before it.
    const std::vector<std::string> errors = world.Log().Texts(LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back().rfind("[DataStorage] Exception deserialize " + path + " as Dictionary`2: ", 0),
              0u)
        << errors.back();
    // " at DataStorage" is 15 characters long. The exception text before it differs between
    // formats, so only the start and the end are compared.
    EXPECT_EQ(errors.back().substr(errors.back().size() - 15), " at DataStorage");
    EXPECT_EQ(storage->Level(), 1);
    EXPECT_TRUE(Exists(path));
    // The next save moves the damaged file to the backup, then deletes it with the backup.
    ASSERT_TRUE(storage->Save());
    EXPECT_FALSE(Exists(path + "-bak"));
}

TEST_P(DataStorageTest, SavingNullIsRefused)
{
    const auto storage = Open();
    // The typed null pointer selects the overload that takes a dictionary; it returns false before
    // a file is created.
    EXPECT_FALSE(storage->Save(std::shared_ptr<StorageDictionary>()));
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "Cannot save NULL to " + path));
    EXPECT_FALSE(Exists(path));
}

TEST_P(DataStorageTest, ClearEmptiesMemoryOnly)
{
    const auto storage = Open();
    storage->SetGold(5);
    ASSERT_TRUE(storage->Save());
    storage->Clear();
    EXPECT_EQ(storage->Gold(), 0);
    // A second storage still reads 5, since Clear does not touch the file.
    EXPECT_EQ(Open()->Gold(), 5);
}

TEST(StorageConversions, ToAndGet)
{
    engine::testing::World world;
    engine::testing::PlatformTestFolder folder;
    BinaryPersistentDataStorage storage(engine::FileSystem::Join(folder.Path(), "settings.dat"));
    storage.Set("long", int64_t(5));
    storage.Set("text7", std::string("7"));
    storage.Set("textx", std::string("x"));
    storage.Set("half", 2.5);
    storage.Set("number", 3.0);
    storage.Set("big", int64_t(1) << 40);
    storage.Set("null", std::monostate());
    // These conversions succeed without logging: text is parsed, 2.5 becomes 2 as an integer, and
    // a non-zero number is true. A missing key gives the default silently as well.
    EXPECT_EQ(Ext::GetInt(storage, "long"), 5);
    EXPECT_EQ(Ext::GetInt(storage, "text7"), 7);
    EXPECT_EQ(Ext::GetInt(storage, "half"), 2);
    EXPECT_EQ(Ext::GetLong(storage, "missing", 9), 9);
    EXPECT_EQ(Ext::GetDouble(storage, "long"), 5.0);
    EXPECT_EQ(Ext::GetString(storage, "half"), "2.5");
    EXPECT_TRUE(Ext::GetBool(storage, "long"));
    EXPECT_EQ(world.Log().Count(LogLevel::Error), 0u);

    // A key that exists but cannot be converted also gives the default, but logs one error each:
    // "x" is no number, 2^40 exceeds Int32, and null has no value. The null's type and text are
    // both empty, hence "()" followed by two spaces.
    EXPECT_EQ(Ext::GetInt(storage, "textx", -1), -1);
    EXPECT_EQ(Ext::GetInt(storage, "big", -1), -1);
    EXPECT_EQ(Ext::GetInt(storage, "null", -1), -1);
    EXPECT_EQ(world.Log().Texts(LogLevel::Error),
              (std::vector<std::string>{
                  "[DataStorage] Cannot convert (String) x to Int32: the default is used",
                  "[DataStorage] Cannot convert (Int64) 1099511627776 to Int32: the default is used",
                  "[DataStorage] Cannot convert ()  to Int32: the default is used"}));
    // GetData returns records only, so a plain number gives the same null pointer as a missing
    // key.
    EXPECT_EQ(storage.GetData("number"), nullptr);
    EXPECT_EQ(storage.GetData("missing"), nullptr);
}

TEST(StorageConversions, DetailDescription)
{
    engine::testing::World world;
    engine::testing::PlatformTestFolder folder;
    BinaryPersistentDataStorage storage(engine::FileSystem::Join(folder.Path(), "settings.dat"));
    storage.Set("__level__", int32_t(1));
    storage.Set("__gold__", 2.5);
    storage.Set("name", std::string("a"));
    storage.Set("none", std::monostate());
    // Entries appear in the order they were set, joined by line breaks with none at the end; a
    // null leaves an empty type name and a trailing space.
    EXPECT_EQ(Ext::DetailDescription(storage),
              "__level__  =>  (Int32) 1\n__gold__  =>  (Double) 2.5\nname  =>  (String) a\nnone  =>  () ");
}

TEST(StorageFormats, JsonTextHasTypeNamesOnEveryObject)
{
    engine::testing::World world;
    engine::testing::PlatformTestFolder folder;
    AbstractPersistentData::RegisterKind("Velmar.PowerUp+Data", [] { return std::make_shared<BoostData>(); });
    JsonPersistentDataStorage storage(engine::FileSystem::Join(folder.Path(), "data.json"));
    storage.Set("__level__", int32_t(1));
    storage.Set("__gold__", 5.0);
    storage.Set("volume", 0.1f);
    Boost boost;
    boost.endTime = 3;
    storage.Store(boost);
    // Doubles keep a decimal part (5.0, 3.0) while the integer level is a bare 1; BoostData
    // accepts only doubles, so that difference matters on reading. The float is written as 0.1,
    // without the digits that widening it to double would add.
    const std::string expected = R"({
  "$type": "System.Collections.Generic.Dictionary`2[[System.String, mscorlib],[System.Object, mscorlib]], mscorlib",
  "__level__": 1,
  "__gold__": 5.0,
  "volume": 0.1,
  "video_gold": {
    "$type": "Velmar.PowerUp+Data, Craftball",
    "endTime": 3.0
  }
})";
    EXPECT_EQ(storage.Json(), expected);
    ASSERT_TRUE(storage.Save());
    std::string onDisk;
    ASSERT_TRUE(engine::FileSystem::ReadTextFile(storage.Path(), onDisk));
    // The saved file is exactly the text that Json returns.
    EXPECT_EQ(onDisk, expected);
}

TEST(StorageFormats, BinaryDataFileRecordByRecord)
{
    engine::testing::World world;
    engine::testing::PlatformTestFolder folder;
    AbstractPersistentData::RegisterKind("Velmar.PowerUp+Data", [] { return std::make_shared<BoostData>(); });
    const std::string core = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
    const std::string dict = "System.Collections.Generic.Dictionary`2[[System.String, " + core +
                             "],[System.Object, " + core + "]]";
    const std::string pair = "System.Collections.Generic.KeyValuePair`2[[System.String, " + core +
                             "],[System.Object, " + core + "]]";
    const std::string comparer =
        "System.Collections.Generic.GenericEqualityComparer`1[[System.String, " + core + "]]";

    StorageDictionary data;
    data.Set("__level__", int32_t(1));
    Boost boost;
    boost.endTime = 12.5;
    data.Set(boost.Key(), boost.GetPersistentData());
    std::vector<uint8_t> bytes;
    // std::any matches types exactly, so as_const makes the held type a pointer to a const
    // dictionary. Serialising takes a pointer, whereas Deserialize below returns the dictionary
    // itself.
    BinarySerializer().Serialize(std::any(&std::as_const(data)), bytes);

    NrbfBytes b;
    b.Header(1);
    // The root is the dictionary itself: 2 adds, Version 2, 3 buckets.
    b.U8(4).I32(1).Str(dict).I32(4).Str("Version").Str("Comparer").Str("HashSize").Str("KeyValuePairs");
    b.U8(0).U8(3).U8(0).U8(3).U8(8).Str(comparer).U8(8).Str(pair + "[]");
    // The members in order: version 2, a reference to the comparer (object 2), hash size 3 and a
    // reference to the pair array (object 3). Both objects follow the root.
    b.I32(2).Reference(2).I32(3).Reference(3);
    b.U8(4).I32(2).Str(comparer).I32(0);
    b.U8(7).I32(3).U8(0).I32(1).I32(2).U8(3).Str(pair);
    // The first pair spells out its class layout under id -4; the second, -6, refers back to that
    // layout. Ids come from one running count, 1 to 9 in magnitude, shared by objects, strings and
    // the library, with the pairs negated.
    b.U8(4).I32(-4).Str(pair).I32(2).Str("key").Str("value").U8(1).U8(2);
    b.ObjectString(5, "__level__").U8(8).U8(8).I32(1);
    // The record's library is numbered and written when the pair holding it is, before the pair's record.
    b.Library(7, "Craftball, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
    // The pair only refers to object 9; the record itself follows the pairs and names library 7 as
    // its home.
    b.ClassWithId(-6, -4).ObjectString(8, "video_gold").Reference(9);
    b.U8(5).I32(9).Str("Velmar.PowerUp+Data").I32(1).Str("endTime").U8(0).U8(6).I32(7).F64(12.5);
    b.End();
    // Compared as hex text, so a mismatch is readable in the test output.
    EXPECT_EQ(NrbfHex(bytes), NrbfHex(b.Get()));

    // Reads the hand-built bytes and not the serializer's own output, so the reader is checked
    // independently of the writer.
    const std::any read = BinarySerializer().Deserialize(b.Get());
    const auto* back = std::any_cast<StorageDictionary>(&read);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::get<int32_t>(*back->Find("__level__")), 1);
    // A reference cast throws if the record came back as another kind, which fails the test.
    EXPECT_EQ(dynamic_cast<BoostData&>(
                  *std::get<std::shared_ptr<AbstractPersistentData>>(*back->Find("video_gold")))
                  .endTime,
              12.5);
}

TEST(StorageInstances, LiveInTheDocumentsFolder)
{
    engine::testing::World world;
    engine::testing::PlatformTestFolder folder;
    // The lambda holds folder by reference, so the resolver has to be cleared before folder goes
    // out of scope.
    StorageLocation::SetResolver([&](const std::string& name) { return folder.Path() + "/" + name; });
    EXPECT_EQ(BinaryDataStorage::Instance().Path(), folder.Path() + "/data.dat");
    EXPECT_EQ(&BinaryDataStorage::Instance(), &BinaryDataStorage::Instance());
    EXPECT_EQ(BsonDataStorage::Instance().Path(), folder.Path() + "/data.bson");
    EXPECT_EQ(JsonDataStorage::Instance().Path(), folder.Path() + "/data.json");
    EXPECT_EQ(SettingsDataStorage::Instance().Path(), folder.Path() + "/settings.dat");
    // The shared instances outlive this test; without the resets, later users would get storages
    // whose paths lie in this test's folder.
    BinaryDataStorage::ResetInstanceForTests();
    BsonDataStorage::ResetInstanceForTests();
    JsonDataStorage::ResetInstanceForTests();
    SettingsDataStorage::ResetInstanceForTests();
    StorageLocation::SetResolver(nullptr);
}
