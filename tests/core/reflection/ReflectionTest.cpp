/*
 * Checks the reflection helpers on small registered types: selectors that find a tagged field by a
 * string, a component that fills tagged references from the scene, binders that follow a dotted
 * path to a member, and utilities that list members. All of them depend on RegisterFields, where a
 * class names its fields and tags them, so the fixture registers the types before it makes the
 * scene. Selector misses and duplicate keys show up as logged errors, while a bad binder path
 * throws.
 */
#include "../binding/BindingTestTypes.h"
#include "core/reflection/AutoAssignFields.h"
#include "core/reflection/Binder.h"
#include "core/reflection/FieldSelector.h"
#include "core/reflection/ReflectionUtils.h"
#include "engine/object/SceneObject.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
using bindingtest::Holder;
using bindingtest::Label;

/// A container of tagged and untagged fields, like the sound manager's clips.
class Clips : public engine::Component
{
  public:
    // The three values differ, so the number a selector returns tells which field it read.
    int clickClip = 1;
    int winClip = 2;
    int plainClip = 3;
    inline static std::string keyA = "a";
    inline static std::string keyB = "b";
    // Repeats the value of keyA on purpose; it is the duplicate that the utilities test expects to
    // see reported.
    inline static std::string keyA2 = "a";
    static void RegisterFields(engine::TypeBuilder<Clips>& t)
    {
        // The tag's argument becomes the identifier, so this field answers to click and no longer
        // to clickClip. The next field has a tag without an argument and falls back to its own
        // name; the third has no tag and cannot be selected.
        t.Field("clickClip", &Clips::clickClip).Tag("FieldIdentifier", {"click"});
        t.Field("winClip", &Clips::winClip).Tag("FieldIdentifier");
        t.Field("plainClip", &Clips::plainClip);
        t.StaticField("keyA", &Clips::keyA);
        t.StaticField("keyB", &Clips::keyB);
        t.StaticField("keyA2", &Clips::keyA2);
    }
};

class ClipSelector : public FieldSelector<Clips, int>
{
  public:
    Clips* clips = nullptr;
    int Value() override
    {
        engine::Value v;
        const engine::MemberInfo* f = Field();
        // A miss gives -1, which no clip holds. Dereferencing AsInteger relies on the selected
        // field being an int, as the tagged ones here are.
        return f && f->Get(clips, v) ? static_cast<int>(*v.AsInteger()) : -1;
    }
};

/// A component whose tagged references AutoAssignFields fills.
class Wants : public engine::Component
{
  public:
    engine::Ref<Label> child;
    engine::Ref<Label> keep;
    engine::Ref<Holder> parent;
    engine::Ref<Holder> global;
    static void RegisterFields(engine::TypeBuilder<Wants>& t)
    {
        // The first tag argument is the search scope: 0 looks among the children, 1 among the
        // parents, 2 across the scene. The second, when true, leaves a reference alone if it is
        // already set.
        t.Field("child", &Wants::child).Tag("AutoAssign", {0, false});
        t.Field("keep", &Wants::keep).Tag("AutoAssign", {0, true});
        t.Field("parent", &Wants::parent).Tag("AutoAssign", {1, false});
        t.Field("global", &Wants::global).Tag("AutoAssign", {2, false});
    }
};

class ReflectionTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Runs before each test, so the registry has to accept the same types again when several
        // tests share a process.
        bindingtest::RegisterTestTypes();
        engine::TypeRegistry::Register<Clips, engine::Component>("test.Clips");
        engine::TypeRegistry::Register<Wants, engine::Component>("test.Wants");
        world.MakeScene();
    }
    engine::testing::World world;
};

TEST_F(ReflectionTest, SelectorsFindTaggedFieldsByTheirIdentifier)
{
    // Read from the type alone, before any instance exists. The untagged plainClip is missing from
    // the list.
    EXPECT_EQ(ClipSelector::Identifiers(), (std::vector<std::string>{"click", "winClip"}));
    Clips* clips = engine::SceneObject::Create("clips")->AddComponent<Clips>();
    struct Row
    {
        const char* name;
        int expected;
    };
    for (const Row& r : {Row{"click", 1}, Row{"winClip", 2}, Row{"clickClip", -1}, Row{"plainClip", -1}})
    {
        ClipSelector selector;
        selector.clips = clips;
        selector.name = r.name;
        EXPECT_EQ(selector.Value(), r.expected) << r.name;
    }
    // One error for each miss, in row order; the two hits log nothing.
    EXPECT_EQ(world.Log().Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"Property clickClip not found in test.Clips",
                                        "Property plainClip not found in test.Clips"}));
}

TEST_F(ReflectionTest, ASelectorKeepsItsFieldAndRetriesAfterAMiss)
{
    Clips* clips = engine::SceneObject::Create("clips")->AddComponent<Clips>();
    ClipSelector selector;
    selector.clips = clips;
    selector.name = "nothing";
    EXPECT_EQ(selector.Field(), nullptr);
    // The miss above was not stored, so the same selector searches again under the new name.
    selector.name = "click";
    const engine::MemberInfo* found = selector.Field();
    ASSERT_NE(found, nullptr);
    // Once a field is found, a new name has no effect. To select another field a new selector is
    // needed, which is why the row loop in the test above builds one per row.
    selector.name = "winClip";
    EXPECT_EQ(selector.Field(), found) << "the first found field is kept";
}

TEST_F(ReflectionTest, AutoAssignFillsByScopeAndRespectsIgnoreNonNull)
{
    // The scene has two Holders, this one and the parent's, so the final checks can tell the
    // scene-wide search from the upward one.
    engine::SceneObject* globalObject = engine::SceneObject::Create("global");
    Holder* globalHolder = globalObject->AddComponent<Holder>();
    engine::SceneObject* root = engine::SceneObject::Create("root");
    Holder* parentHolder = root->AddComponent<Holder>();
    engine::SceneObject* self = engine::SceneObject::Create("self", root->GetTransform());
    engine::SceneObject* child = engine::SceneObject::Create("child", self->GetTransform());
    Label* childLabel = child->AddComponent<Label>();
    child->SetActive(false);

    Wants* wants = self->AddComponent<Wants>();
    Label* kept = engine::SceneObject::Create("kept")->AddComponent<Label>();
    wants->keep = kept;
    wants->global = parentHolder; // replaced, since this member does not ignore set values
    // With the object off, the new component does not start while its target is still unset.
    // Switching the object on again, after the target is assigned, runs the assignment without a
    // call to Assign.
    self->SetActive(false);
    auto* assign = self->AddComponent<AutoAssignFields>();
    assign->component = wants;
    self->SetActive(true);

    EXPECT_EQ(wants->child.Get(), childLabel) << "children include inactive ones";
    EXPECT_EQ(wants->keep.Get(), kept);
    EXPECT_EQ(wants->parent.Get(), parentHolder);
    EXPECT_EQ(wants->global.Get(), globalHolder);

    // Without a match the member is written as none.
    engine::Object::DestroyImmediate(child);
    // Destroyed at once, so both references are dead before Assign runs. The keep member skips set
    // values only, so the dead one is searched for again, and no Label is left below self.
    engine::Object::DestroyImmediate(kept);
    assign->Assign();
    EXPECT_EQ(wants->child.Get(), nullptr);
    EXPECT_EQ(wants->keep.Get(), nullptr) << "a destroyed reference counts as none";
}

TEST_F(ReflectionTest, BinderReadsTheFirstMemberAndWritesTheSecond)
{
    Holder* outer = engine::SceneObject::Create("outer")->AddComponent<Holder>();
    Holder* inner = engine::SceneObject::Create("inner")->AddComponent<Holder>();
    outer->next = inner;
    const Binder<int> binder(*engine::TypeRegistry::TypeOf<Holder>(), "next.score");
    ASSERT_EQ(binder.nodes.size(), 2u);
    EXPECT_EQ(binder.nodes[1].ToString(), "[DataNode: kind = FIELD, type = int]");
    // The path starts at outer, follows next and ends at the score of inner. Two different objects
    // make it visible that the write lands at the end of the path and not on the start.
    EXPECT_TRUE(binder.Bind(*outer, 7, false));
    EXPECT_EQ(inner->score, 7);
    EXPECT_EQ(outer->score, 0);
    EXPECT_EQ(binder.GetValue(*outer), 7);

    const Binder<int> record(*engine::TypeRegistry::TypeOf<Holder>(), "stats.level");
    EXPECT_TRUE(record.Bind(*outer, 4, false));
    EXPECT_EQ(outer->stats.level, 4) << "a record member is written back into its holder";
    const Binder<int> text(*engine::TypeRegistry::TypeOf<Holder>(), "label");
    // The last argument allows conversion: the int 12 is stored in a string member as text. The
    // earlier calls pass false because the types already match.
    EXPECT_TRUE(text.Bind(*outer, 12, true));
    EXPECT_EQ(outer->label, "12");
}

TEST_F(ReflectionTest, BinderRejectsBadPaths)
{
    const engine::TypeInfo& holder = *engine::TypeRegistry::TypeOf<Holder>();
    struct Row
    {
        const char* path;
        const char* message;
    };
    // The rows fail at different points: before any segment, at the second segment on a Holder,
    // and past score, where the type is already int and has no members.
    for (const Row& r : {Row{"", "Path is invalid"},
                         Row{"next.nope", "Cannot find field or property named \"nope\" of type test.Holder"},
                         Row{"score.x", "Cannot find field or property named \"x\" of type int"}})
    {
        try
        {
            // Construction itself must throw, so the failure line after it is reached only when a
            // path was accepted. An exception of another type is not caught here and fails the
            // test too.
            Binder<int> binder(holder, r.path);
            ADD_FAILURE() << r.path << " was accepted";
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_STREQ(e.what(), r.message) << r.path;
        }
    }
}

TEST_F(ReflectionTest, UtilsListMembersAndReportDuplicateKeys)
{
    const engine::TypeInfo& clips = *engine::TypeRegistry::TypeOf<Clips>();
    // The duplicate is logged but not removed: the list keeps all three values in the order of
    // registration.
    EXPECT_EQ(ReflectionUtils::GetStaticStringFieldValues(clips), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(world.Log().Texts(engine::LogLevel::Error), std::vector<std::string>{"Duplicate Keys a a"});

    const engine::TypeInfo& holder = *engine::TypeRegistry::TypeOf<Holder>();
    const engine::ValueType intType = engine::ValueTraits<int>::Describe();
    // Two members whose names differ only in case are both listed.
    EXPECT_EQ(ReflectionUtils::GetInstanceMembers(holder, intType, false, false, false),
              (std::vector<std::string>{"score", "Score"}));
    EXPECT_EQ(ReflectionUtils::GetInstanceMethodsWithParameter(holder, intType, false),
              (std::vector<std::string>{"Apply", "Over"}));
    EXPECT_EQ(ReflectionUtils::GetMethodSignature(*holder.FindMethod("Apply")), "void Apply(int value)");
}
} // namespace
