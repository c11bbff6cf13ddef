/*
 * Checks the route a value takes from a data provider through a binder into a member of a
 * component, and the classes that share that route. The fixture gives each test a scene with one
 * object carrying a Label as the destination, and MakeBinder wires a provider to it from a second
 * object. Some tests change a provider, announce the change and read the label back; others drive
 * the path chain, the member writer or the trigger chain directly. Expected log lines are compared
 * whole, so their wording is pinned as well.
 */
#include "core/binding/DataBinder.h"
#include "BindingTestTypes.h"
#include "core/binding/ActionTrigger.h"
#include "core/binding/DataProviderExtension.h"
#include "core/binding/ObjectDataProvider.h"
#include "core/binding/PrimitiveDataProvider.h"
#include "core/binding/ScriptDataProvider.h"
#include "engine/object/SceneObject.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

namespace
{
using bindingtest::Holder;
using bindingtest::Label;
using engine::Value;

/// A provider whose filters and announcements the test controls.
class FilterProvider : public PrimitiveDataProvider
{
  public:
    // The position in this list decides the bit: "a" stands for 1 and "b" for 2. The GetFilters
    // test counts on that order.
    std::vector<std::string> BindingFilters() const override { return {"a", "b"}; }
    // Raises the inherited change event with a mask of the test's choice, which TriggerChanged has
    // no parameter for.
    void Announce(int mask) { m_changed.Invoke(this, mask, GetData()); }
    // Exposes the listener count, so a test can see that a binder has really detached and has not
    // merely stopped writing.
    size_t Subscribers() const { return m_changed.Count(); }
};

class DataBinderTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        bindingtest::RegisterTestTypes();
        engine::TypeRegistry::Register<FilterProvider, PrimitiveDataProvider>("test.FilterProvider");
        world.MakeScene();
        object = engine::SceneObject::Create("binder");
        label = object->AddComponent<Label>();
    }

    // A binder created inactive so that its fields are set before its creation hook runs.
    DataBinder* MakeBinder(engine::Component* source, std::vector<std::string> paths, std::string member,
                           DataConverter::Type type = DataConverter::Type::None, int flag = 1)
    {
        engine::SceneObject* holder = engine::SceneObject::Create("holder");
        holder->SetActive(false);
        auto* binder = holder->AddComponent<DataBinder>();
        binder->provider = source;
        binder->flag = flag;
        DataBinder::BindingTarget binding;
        binding.paths = std::move(paths);
        binding.target.target = label;
        binding.target.member = std::move(member);
        binding.converter.type = type;
        binder->targets.push_back(std::move(binding));
        // Activation runs the creation hook, which subscribes to the provider and binds once. The
        // label can therefore be read as soon as this helper returns.
        holder->SetActive(true);
        return binder;
    }

    engine::testing::World world;
    engine::SceneObject* object = nullptr;
    Label* label = nullptr;
};

TEST_F(DataBinderTest, AFlagAnswersOnlyMasksThatShareABit)
{
    auto* provider = object->AddComponent<FilterProvider>();
    provider->anInt = 1;
    MakeBinder(provider, {"anInt"}, "number", DataConverter::Type::None, 2);
    EXPECT_EQ(label->number, 1) << "binding on enable uses the binder's own flag";
    provider->anInt = 0;
    // Mask 3 contains the binder's bit 2, so this puts the label at 0 and gives the steps below a
    // known start.
    provider->Announce(3);
    ASSERT_EQ(label->number, 0);

    struct Step
    {
        int value;
        int mask;
        int expected;
    };
    // With flag 2, mask 1 gives 2 & 1 = 0 and the 5 is ignored, while masks 3 and 2 share the bit
    // and pass 6 and 7. Mask 4 shares nothing, so the label keeps 7. The label carries over
    // between steps, so their order matters.
    for (const Step& s : {Step{5, 1, 0}, Step{6, 3, 6}, Step{7, 2, 7}, Step{8, 4, 7}})
    {
        provider->anInt = s.value;
        provider->Announce(s.mask);
        EXPECT_EQ(label->number, s.expected) << "mask " << s.mask;
    }
}

TEST_F(DataBinderTest, FollowsItsProviderAndStopsListeningWhenDestroyed)
{
    auto* provider = object->AddComponent<FilterProvider>();
    provider->aString = "first";
    DataBinder* binder = MakeBinder(provider, {"aString"}, "text", DataConverter::Type::UpperCaseString);
    EXPECT_EQ(label->text, "FIRST");
    provider->aString = "second";
    provider->TriggerChanged();
    EXPECT_EQ(label->text, "SECOND");

    // The immediate form is used so that the subscriber count can be checked without running a
    // frame.
    engine::Object::DestroyImmediate(binder->GetSceneObject());
    EXPECT_EQ(provider->Subscribers(), 0u);
    provider->aString = "third";
    provider->TriggerChanged();
    EXPECT_EQ(label->text, "SECOND");
}

TEST_F(DataBinderTest, InitAgainMovesTheSubscriptionToTheNewProvider)
{
    auto* first = object->AddComponent<FilterProvider>();
    auto* second = object->AddComponent<FilterProvider>();
    DataBinder* binder = MakeBinder(first, {"anInt"}, "number");
    binder->provider = second;
    // A second Init has to let go of the old provider as well as take the new one; otherwise
    // changes in both would write to the same label.
    binder->Init();
    EXPECT_EQ(first->Subscribers(), 0u);
    EXPECT_EQ(second->Subscribers(), 1u);
}

TEST_F(DataBinderTest, GetFiltersSetsTheBitsOfKnownNames)
{
    auto* provider = object->AddComponent<FilterProvider>();
    // "b" sits at index 1 and gives 1 << 1 = 2, while the unknown "x" adds no bit. Both known
    // names give 1 | 2 = 3.
    EXPECT_EQ(DataProviderExtension::GetFilters(*provider, {"b", "x"}), 2);
    EXPECT_EQ(DataProviderExtension::GetFilters(*provider, {"a", "b"}), 3);
    EXPECT_EQ(DataProviderExtension::GetFilters(*provider, {}), 0);
}

TEST_F(DataBinderTest, PathsWalkObjectsRecordsPropertiesAndMethods)
{
    auto* data = object->AddComponent<Holder>();
    auto* inner = engine::SceneObject::Create("inner")->AddComponent<Holder>();
    inner->score = 41;
    data->next = inner;
    data->stats.level = 3;
    data->stats.title = "chief";
    auto* provider = object->AddComponent<ObjectDataProvider>();
    provider->Data = data;

    struct Row
    {
        std::vector<std::string> paths;
        Value expected;
    };
    // The first two rows cross from one component to another through `next`, and both spellings
    // reach inner's 41. "Doubled" is computed from level 3, giving 6. An empty path takes no step
    // and yields the data object itself as a reference.
    for (const Row& r : {Row{{"next", "score"}, Value(41)}, Row{{"next", "Score"}, Value(41)},
                         Row{{"stats", "title"}, Value("chief")}, Row{{"stats", "Doubled"}, Value(6)},
                         Row{{"staticName"}, Value("static")}, Row{{}, Value::Reference(data->InstanceId())}})
    {
        DataBinder::WrapperChain chain;
        chain.Init(provider->GetDataType(), r.paths);
        EXPECT_EQ(chain.GetValue(provider->GetData()), r.expected) << r.paths.size();
    }
}

TEST_F(DataBinderTest, AMisspelledNameEndsTheChainThereWithAWarning)
{
    auto* data = object->AddComponent<Holder>();
    data->stats.level = 3;
    DataBinder::WrapperChain chain;
    // "level" does exist on the stats record, but it comes after the bad name. Resolution stops at
    // "levle" and does not skip it, so one wrapper remains.
    chain.Init(engine::TypeRegistry::TypeOf<Holder>(), {"stats", "levle", "level"});
    ASSERT_EQ(chain.wrappers.size(), 1u);
    const Value value = chain.GetValue(Value::Reference(data->InstanceId()));
    // The shortened chain still works: it returns what its last good step holds, here the whole
    // stats record.
    EXPECT_EQ(value, (Value(Value::Record{{"level", Value(3)}, {"title", Value("")}})));
    EXPECT_EQ(world.Log().Texts(engine::LogLevel::Warning),
              std::vector<std::string>{"Binding path stops at 'levle': test.Stats has no such member"});
}

TEST_F(DataBinderTest, ANoneStepGivesNoneAndTheConverterDefault)
{
    auto* data = object->AddComponent<Holder>();
    auto* provider = object->AddComponent<ObjectDataProvider>();
    // `next` is not assigned on this data, so the path meets none before it can reach "score".
    provider->Data = data;
    label->number = 5;
    DataBinder* binder = MakeBinder(provider, {"next", "score"}, "number", DataConverter::Type::Int);
    // MakeBinder has already bound once with the earlier default, so the new one takes effect
    // through the explicit Bind below.
    binder->targets[0].converter.defaultValue = -1;
    binder->Bind();
    EXPECT_EQ(label->number, -1);
}

TEST_F(DataBinderTest, AnAmbiguousMethodLogsAndBindsNothing)
{
    DataBinder::Wrapper wrapper;
    // More than one method fits "Over". Init returns null and does not pick one, and the wrapper
    // must then report itself invalid.
    EXPECT_EQ(wrapper.Init(engine::TypeRegistry::TypeOf<Holder>(), "Over"), nullptr);
    EXPECT_FALSE(wrapper.IsValid());
    EXPECT_EQ(world.Log().Texts(engine::LogLevel::Error),
              std::vector<std::string>{"test.Holder / Over / Ambiguous match found."});
}

TEST_F(DataBinderTest, WritesFieldsPropertiesAndOneArgumentMethods)
{
    auto* data = object->AddComponent<Holder>();
    DataBinder::Member member;
    member.target = data;
    member.member = "Apply";
    member.Init();
    ASSERT_TRUE(member.IsValid());
    // Apply receives 9 as its argument, stores it in score and counts the call. Checking setCalls
    // proves that the method ran once and that the field was not written directly.
    member.SetValue(Value(9));
    EXPECT_EQ(data->score, 9);
    EXPECT_EQ(data->setCalls, 1);

    // The same Member is reused on purpose. Had Init kept the earlier resolution, SetValue(10)
    // would still reach Apply and score would become 10.
    member.member = "nothing";
    member.Init();
    EXPECT_FALSE(member.IsValid());
    member.SetValue(Value(10));
    EXPECT_EQ(data->score, 9);

    member.member = "label";
    member.Init();
    // A number is not turned into text for a text field: the write is refused with an error and
    // the field keeps its old content.
    member.SetValue(Value(3));
    EXPECT_EQ(data->label, "");
    EXPECT_EQ(world.Log().Texts(engine::LogLevel::Error),
              std::vector<std::string>{"test.Holder.label cannot take the value 3"});
}

TEST_F(DataBinderTest, ToStringNamesTheTargetAndTheMember)
{
    auto* data = object->AddComponent<Holder>();
    DataBinder::Member member;
    member.target = data;
    member.member = "score";
    member.Init();
    EXPECT_EQ(member.ToString(),
              "Target: binder (test.Holder)\nMember Name: score\n Member: score (int) (Field))");
}

TEST_F(DataBinderTest, ScriptProviderBindsStaticMembersOfANamedType)
{
    auto* provider = object->AddComponent<ScriptDataProvider>();
    // No instance is supplied here; the provider names a type, and the path is resolved against
    // its static members.
    provider->type = "test.Holder";
    MakeBinder(provider, {"staticName"}, "text");
    EXPECT_EQ(label->text, "static");
}

TEST_F(DataBinderTest, ActionTriggerCallsOrSetsTheEndOfItsChain)
{
    auto* data = object->AddComponent<Holder>();
    auto* inner = engine::SceneObject::Create("inner")->AddComponent<Holder>();
    data->next = inner;
    ActionTrigger::TriggerChain chain;
    chain.target = data;
    // The steps before the last are walked to find the object, and the last one is what gets
    // called or set.
    chain.chain = {"next", "Ping"};
    chain.Init();
    chain.Trigger();
    EXPECT_EQ(inner->setCalls, 1);

    chain.chain = {"next", "score"};
    // Init must run again after the names change, so that Trigger uses the newly resolved steps.
    chain.Init();
    chain.Trigger(Value(12));
    EXPECT_EQ(inner->score, 12);
    // The starting object has a score of its own, so its 0 shows that the write landed at the end
    // of the chain.
    EXPECT_EQ(data->score, 0);
}
} // namespace
