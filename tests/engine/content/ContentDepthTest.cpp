/*
 * Feeds scene texts with extreme nesting or huge values to Content::BuildSceneFromText. Beyond 256
 * levels the document must be refused, with an error giving file and path, before an object is
 * built; up to that depth it must load. Messages that quote a value must stay short however large
 * the value is. The texts are assembled in memory by the small helpers below.
 */
#include "ContentFixture.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneObject.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using namespace contenttest;

namespace
{

// Reserving the full length first avoids regrowing texts that reach hundreds of thousands of
// characters. A count of 0 gives an empty text; a negative one must not be passed, as the cast
// would make it huge.
std::string Repeat(const std::string& part, int times)
{
    std::string text;
    text.reserve(part.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

// A list nested `levels` deep: [[[ ... ]]].
std::string DeepList(int levels)
{
    return Repeat("[", levels) + Repeat("]", levels);
}

// The fields go in as raw JSON, so they must be complete members separated by commas. The wrapper
// itself opens six levels around them: document, objects, object, components, component and
// fields.
std::string WithHolderFields(const std::string& fields)
{
    return R"({ "objects": [ { "name": "a", "components": [ { "type": "Holder", "fields": { )" + fields +
           " } } ] } ] }";
}

using ContentDepthTest = ContentFixture;

} // namespace

// Each of these once ran the loader (or a copy or a dump of a value) out of stack.
TEST_F(ContentDepthTest, DeepDocumentsAreRefusedWithTheirFileAndPath)
{
    // The rows put the depth in different places, among them a key the loader doesn't know: even a
    // value nobody will read has to be refused.
    struct Row
    {
        const char* name;
        std::string text;
        // Only the start of the reported path, since the full one would run through hundreds of
        // steps.
        const char* path;
    } rows[] = {
        {"nested children",
         R"({ "objects": [ )" + Repeat(R"({ "name": "n", "children": [ )", 20000) + Repeat("] }", 20000) +
             " ] }",
         "at .objects[0].children[0].children[0]"},
        {"deep value under a key that is not the last",
         WithHolderFields(R"("m_list": )" + DeepList(50000) + R"(, "m_count": 1)"), ".fields.m_list[0][0]"},
        {"deep known field", WithHolderFields(R"("m_count": 1, "m_list": )" + DeepList(50000)),
         "at .objects[0].components[0].fields.m_list[0]"},
        {"deep unknown key", R"({ "deep": )" + DeepList(100000) + R"(, "objects": [] })", "at .deep[0][0]"},
        {"deep objects",
         R"({ "objects": [], "x": )" + Repeat(R"({"k":)", 30000) + "1" + Repeat("}", 30000) + " }",
         "at .x.k.k.k"},
    };
    for (const Row& row : rows)
    {
        world.Log().Clear();
        Scene* scene = world.MakeScene(row.name);
        EXPECT_FALSE(Content::BuildSceneFromText(*scene, row.text, "Deep.json")) << row.name;
        EXPECT_TRUE(world.Log().Contains(LogLevel::Error,
                                         "Deep.json is not valid JSON: values nest deeper than 256 levels"))
            << row.name;
        // Fetched just for the failure text, which is cut to 500 characters to keep the test
        // output readable.
        const std::vector<std::string> errors = world.Log().Texts(LogLevel::Error);
        EXPECT_TRUE(world.Log().Contains(LogLevel::Error, row.path))
            << row.name << ": " << (errors.empty() ? std::string() : errors.front().substr(0, 500));
        // Refusal is total: objects that precede the deep value don't remain in the scene.
        EXPECT_EQ(scene->RootCount(), 0u) << row.name;
    }
}

TEST_F(ContentDepthTest, NestingUpToTheLimitLoadsAndItsWarningsStayShort)
{
    // 250 levels fit; the value is of the wrong type for the field, so its warning quotes an excerpt.
    Scene* scene = world.MakeScene("Deep");
    // The six levels of the wrapper plus 250 make exactly 256, the deepest document accepted.
    ASSERT_TRUE(
        Content::BuildSceneFromText(*scene, WithHolderFields(R"("m_count": )" + DeepList(250)), "Deep.json"));
    ASSERT_EQ(scene->RootCount(), 1u);
    const std::vector<std::string> warnings = world.Log().Texts(LogLevel::Warning);
    ASSERT_FALSE(warnings.empty());
    for (const std::string& line : warnings)
        EXPECT_LT(line.size(), 300u) << line.substr(0, 300);
}

TEST_F(ContentDepthTest, HugeValuesInMessagesAreQuotedAsShortExcerpts)
{
    // A name of 200,000 numbers and a position of a megabyte of text: both warnings quote 60 characters.
    const std::string numbers = "[" + Repeat("12345,", 200000) + "0]";
    const std::string text = std::string(R"({ "objects": [ { "name": )") + numbers + R"(, "position": ")" +
                             std::string(1 << 20, 'x') + R"(" } ] })";
    Scene* scene = world.MakeScene("Huge");
    ASSERT_TRUE(Content::BuildSceneFromText(*scene, text, "Huge.json"));
    const std::vector<std::string> warnings = world.Log().Texts(LogLevel::Warning);
    // Also guards the indexing below, which expects the name's warning before the position's.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("\"name\" must be a text, got [12345,12345,"), std::string::npos)
        << warnings[0].substr(0, 200);
    EXPECT_NE(warnings[1].find("\"position\" must be [x, y, z], got \"xxxx"), std::string::npos)
        << warnings[1].substr(0, 200);
    for (const std::string& line : warnings)
        EXPECT_LT(line.size(), 200u);
}
