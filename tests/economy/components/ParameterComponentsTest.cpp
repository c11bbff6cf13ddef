/*
 * Checks the components that carry economy node values into scene objects: binders and setters
 * write into a member found by name, and listeners pass the node to a callback. Each test gets a
 * fresh economy installed as the current World and a Readout component to receive the values.
 * Tests call Wakeup themselves, because one of them needs components enabled before it. After that
 * they change nodes through Global and look at what reached the readout.
 */
#include "../EconomyTestSupport.h"
#include "core/CoreTestSupport.h"
#include "core/storage/BinaryDataStorage.h"
#include "economy/components/ParameterBinder.h"
#include "economy/components/ParameterListener.h"
#include "economy/components/ParameterSetter.h"
#include "economy/components/ParameterViewer.h"
#include "economy/declaring/Names.h"
#include "economy/declaring/Parameters.h"
#include "economy/world/World.h"
#include "engine/content/TypeRegistry.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Application.h"

namespace
{
using namespace Velmar;

/// What the components write into.
class Readout : public engine::Component
{
  public:
    std::string text;
    // Starts at a value that none of the nodes used here takes, so -1 means that nothing has been
    // written.
    double amount = -1;
    std::vector<double> calls;
    void Show(double v) { calls.push_back(v); }
    static void RegisterFields(engine::TypeBuilder<Readout>& t)
    {
        // Binders and setters look members up by these registered names; a name absent here ends
        // in the "Wrong member" error.
        t.Field("text", &Readout::text);
        t.Field("amount", &Readout::amount);
        t.Method("Show", &Readout::Show);
    }
};

class ParameterComponentsTest : public economytest::EconomyTest
{
  protected:
    // The base class registers the economy types before anything else is set up. The data path is
    // set before the storage instance is reset, so storage opened afterwards belongs to this
    // test's folder.
    void SetUp() override
    {
        EconomyTest::SetUp();
        engine::TypeRegistry::Register<Readout, engine::Component>("Test.Readout");
        engine::Application::SetPersistentDataPath(folder.Path());
        BinaryDataStorage::ResetInstanceForTests();
        world.MakeScene();
        economy = std::make_unique<World>();
        World::SetCurrent(economy.get());
        readout = engine::SceneObject::Create("Readout")->AddComponent<Readout>();
    }
    void TearDown() override
    {
        // SetCurrent holds a plain pointer while the unique_ptr owns the economy, so the pointer
        // is cleared before the object is destroyed.
        World::SetCurrent(nullptr);
        economy.reset();
        BinaryDataStorage::ResetInstanceForTests();
    }

    /// A binder over a node name writing into a member of the readout through a converter kind.
    ParameterBinder* MakeBinder(const std::string& node, const std::string& member, DataConverter::Type kind)
    {
        // The fields are filled between BeginConstruction and EndConstruction, so the binder knows
        // its node and target by the time it is first enabled. Tests rely on the value being
        // written as soon as this returns.
        engine::SceneObject::BeginConstruction();
        auto* binder = engine::SceneObject::Create("Binder")->AddComponent<ParameterBinder>();
        binder->parameter.name = node;
        binder->target.target = readout;
        binder->target.member = member;
        binder->converter.type = kind;
        engine::SceneObject::EndConstruction();
        return binder;
    }

    ParameterPtr Global(const std::string& name) { return (*economy->GetParameters())[name]; }

    coretest::TempFolder folder;
    std::unique_ptr<World> economy;
    Readout* readout = nullptr;
};

TEST_F(ParameterComponentsTest, ABinderWritesWhileEnabledThroughTextAndNumberConverters)
{
    economy->Wakeup();
    ParameterBinder* text = MakeBinder(Names::VideoGoldMultiplier, "text", DataConverter::Type::String);
    ParameterBinder* number = MakeBinder(Names::VideoGoldMultiplier, "amount", DataConverter::Type::Double);
    EXPECT_EQ(readout->text, "1") << "written at once when enabled";
    EXPECT_DOUBLE_EQ(readout->amount, 1);

    Global(Names::VideoGoldMultiplier)->SetValue(1500.25);
    EXPECT_EQ(readout->text, "1.5k") << "text converters get the number text";
    EXPECT_DOUBLE_EQ(readout->amount, 1500.25) << "numeric converters get the number itself";

    text->SetEnabled(false);
    number->SetEnabled(false);
    Global(Names::VideoGoldMultiplier)->SetValue(2);
    EXPECT_EQ(readout->text, "1.5k") << "disabled: changes no longer reach the member";
    // Both binders followed this node, so a count of zero shows that disabling removes the
    // subscription and does not merely ignore the event.
    EXPECT_EQ(Global(Names::VideoGoldMultiplier)->Changed().Count(), 0u);

    number->SetEnabled(true);
    EXPECT_DOUBLE_EQ(readout->amount, 2);
    // Set before the rename, while the binder still follows the other node. The 7 can therefore
    // reach the readout only through UpdateParameter itself.
    Global(Names::VideoSpeedMultiplier)->SetValue(7);
    number->UpdateParameter(Names::VideoSpeedMultiplier);
    EXPECT_DOUBLE_EQ(readout->amount, 7) << "renamed: the new node's value at once";
    Global(Names::VideoGoldMultiplier)->SetValue(3);
    EXPECT_DOUBLE_EQ(readout->amount, 7) << "and the old node is no longer followed";
    Global(Names::VideoSpeedMultiplier)->SetValue(8);
    EXPECT_DOUBLE_EQ(readout->amount, 8);
}

TEST_F(ParameterComponentsTest, ComponentsEnabledBeforeTheWorldWokeStayInert)
{
    ParameterBinder* binder = MakeBinder(Names::VideoGoldMultiplier, "amount", DataConverter::Type::Double);
    auto* listener = engine::SceneObject::Create("Listener")->AddComponent<ParameterListener>();
    int heard = 0;
    listener->onChanged.AddListener([&](ParameterPtr) { ++heard; });

    // Waking the economy does not reach back to components that are already enabled: they stay
    // unsubscribed until they are disabled and enabled again.
    economy->Wakeup();
    Global(Names::VideoGoldMultiplier)->SetValue(4);
    EXPECT_DOUBLE_EQ(readout->amount, -1);
    EXPECT_EQ(heard, 0);

    binder->SetEnabled(false);
    binder->SetEnabled(true);
    EXPECT_DOUBLE_EQ(readout->amount, 4) << "picked up at the next enabling";
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ParameterComponentsTest, AListenerHearsTheNodeOnceAtOnceAndOnEveryChange)
{
    economy->Wakeup();
    engine::SceneObject::BeginConstruction();
    auto* listener = engine::SceneObject::Create("Listener")->AddComponent<ParameterListener>();
    listener->parameter.name = Names::CostReducer;
    std::vector<double> heard;
    // Attached before EndConstruction, otherwise the first call, made on enabling with the node's
    // starting value of 0, would go unheard.
    listener->onChanged.AddListener([&](ParameterPtr node) { heard.push_back(node->Value()); });
    engine::SceneObject::EndConstruction();
    EXPECT_EQ(heard, std::vector<double>{0});

    Global(Names::CostReducer)->SetValue(0.5);
    Global(Names::CostReducer)->SetValue(0.75);
    EXPECT_EQ(heard, (std::vector<double>{0, 0.5, 0.75}));
    listener->SetEnabled(false);
    Global(Names::CostReducer)->SetValue(1);
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(ParameterComponentsTest, ASetterWritesFieldsOrCallsMethodsAndReportsWhatIsMissing)
{
    auto node = economytest::Param("n", 2);
    {
        ParameterSetter setter(node, readout, "amount");
        EXPECT_DOUBLE_EQ(readout->amount, 2);
        node->SetValue(5);
        EXPECT_DOUBLE_EQ(readout->amount, 5);
        // The setter has been listening since its construction, so this second call must not add
        // another subscription.
        setter.Listen();
        EXPECT_EQ(node->Changed().Count(), 1u) << "never more than one subscription";
        setter.StopListen();
        node->SetValue(6);
        EXPECT_DOUBLE_EQ(readout->amount, 5);
    }
    {
        ParameterSetter method(node, readout, "Show");
        node->SetValue(7);
        // The 6 comes from construction: the node kept that value after the previous block stopped
        // listening. The 7 comes from the change.
        EXPECT_EQ(readout->calls, (std::vector<double>{6, 7}));
    }
    EXPECT_EQ(node->Changed().Count(), 0u) << "a setter that goes away lets go";
    EXPECT_TRUE(Errors().empty());

    ParameterSetter wrong(node, readout, "nothing");
    // Neither setter can write, and each is expected to leave a single error line although the
    // node changes again afterwards. The amount keeps the 5 from the first block.
    ParameterSetter missing(node, nullptr, "amount");
    node->SetValue(8);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Wrong member Readout.nothing", "Something is NULL"}));
    EXPECT_DOUBLE_EQ(readout->amount, 5);
}

TEST_F(ParameterComponentsTest, TheViewerNamesTheGlobalSet)
{
    const auto defs = ParameterViewer::Definitions();
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0].name, "Global Parameters");
    EXPECT_EQ(defs[0].type, engine::TypeRegistry::TypeOf<Parameters>());
}
} // namespace
