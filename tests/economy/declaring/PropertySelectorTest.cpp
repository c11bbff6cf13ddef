/*
 * Checks how a selector's name is resolved to one property of a manager. Four getters with
 * distinct values are registered with different tags, and a small selector turns the result of
 * Read into a plain number, so the value shows which getter ran. The fixture registers the manager
 * type before a test lists identifiers or reads. Hits are checked for value and property, misses
 * for their console lines.
 */
#include "economy/declaring/PropertySelector.h"
#include "../EconomyTestSupport.h"
#include "economy/declaring/ParameterMarks.h"
#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"

namespace
{
using namespace Velmar;

/// A manager whose members a selector chooses.
class Manager : public engine::Asset
{
  public:
    int VideoGold() const { return 10; }
    int MoneyUpgrader() const { return 20; }
    int Plain() const { return 30; }
    int Hidden() const { return 40; }
    static void RegisterFields(engine::TypeBuilder<Manager>& t)
    {
        t.Property("VideoGold", &Manager::VideoGold).Tag(PropertyIdentifierAttribute::TagName);
        // The tag's argument takes the place of the property's own name: "Money" reads 20, while
        // "MoneyUpgrader" misses.
        t.Property("MoneyUpgrader", &Manager::MoneyUpgrader)
            .Tag(PropertyIdentifierAttribute::TagName, {"Money"});
        t.Property("Plain", &Manager::Plain);
        // NonPublic does not keep a tagged property out: it is still listed and still reads 40.
        t.Property("Hidden", &Manager::Hidden).Tag(PropertyIdentifierAttribute::TagName).NonPublic();
    }
};

class NumberSelector : public PropertySelector<Manager, int>
{
  public:
    int Value(const Manager& manager) override
    {
        auto v = Read(manager);
        // An empty result becomes -1, which none of the four getters returns, so a miss cannot
        // pass for a hit.
        return v ? static_cast<int>(*v->AsInteger()) : -1;
    }
};

class PropertySelectorTest : public economytest::EconomyTest
{
  protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        engine::TypeRegistry::Register<Manager, engine::Asset>("Test.Manager");
    }
};

TEST_F(PropertySelectorTest, FindsByMarkNameOrPropertyNameAndReportsEveryMiss)
{
    EXPECT_EQ((PropertySelector<Manager, int>::Identifiers()),
              (std::vector<std::string>{"VideoGold", "Money", "Hidden"}));
    auto manager = std::make_unique<Manager>();

    struct Row
    {
        const char* name;
        int value;
        const char* property; // null: not found
    };
    const std::vector<Row> rows = {
        {"VideoGold", 10, "VideoGold"}, {"Money", 20, "MoneyUpgrader"}, {"Hidden", 40, "Hidden"},
        {"MoneyUpgrader", -1, nullptr}, // a marked name hides the property's own
        {"Plain", -1, nullptr},         // unmarked
        {"videogold", -1, nullptr},     // exact comparison
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        engine::ConsoleCapture capture;
        // A new selector per row, so a property found for one name cannot answer for the next.
        NumberSelector selector;
        selector.name = row.name;
        EXPECT_EQ(selector.Value(*manager), row.value);
        // The second read must agree with the first, and for a missed name it must log a second
        // line.
        EXPECT_EQ(selector.Value(*manager), row.value);
        if (row.property)
        {
            ASSERT_NE(selector.Property(), nullptr);
            EXPECT_EQ(selector.Property()->Name(), row.property);
            EXPECT_TRUE(capture.Texts().empty());
        }
        else
        {
            const std::string line = std::string("Property ") + row.name + " not found in Test.Manager";
            EXPECT_EQ(capture.Texts(engine::LogLevel::Error), (std::vector<std::string>{line, line}))
                << "a miss caches nothing and is reported on every read";
        }
    }
}
} // namespace
