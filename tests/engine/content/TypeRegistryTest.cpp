/*
 * Checks the registry that lets code reach fields, properties, methods and enums by name. The
 * tests look up type descriptions, then read, write and call members on live objects, with Value
 * as the common form that goes in and out. Conversions that fail leave the target unchanged and
 * report through a result or through ConvertNotes. The registry is shared by the whole process, so
 * registrations and static members outlive a single test.
 */
#include "engine/content/TypeRegistry.h"
#include "ContentTestTypes.h"
#include "engine/core/Console.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace contenttest;

namespace
{
struct TypeRegistryTest : ::testing::Test
{
    void SetUp() override { RegisterContentTestTypes(); }
};

// Reduces the members to their names, in the order given, so that a whole list can be compared at
// once.
std::vector<std::string> Names(const std::vector<const MemberInfo*>& members)
{
    std::vector<std::string> out;
    for (const MemberInfo* m : members)
        out.push_back(m->Name());
    return out;
}

// Deliberately left unregistered, to check what the registry answers for a type it knows only
// through a base.
class DerivedConfig : public TestConfig
{
};
} // namespace

TEST_F(TypeRegistryTest, FieldsComeInDeclarationOrderAfterTheBaseFields)
{
    const TypeInfo* t = TypeRegistry::FindType("TestConfig");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Base(), TypeRegistry::FindType("BaseConfig"));
    EXPECT_TRUE(t->IsA(*TypeRegistry::FindType("Asset")));
    // The base's field comes first, then the order of the calls in RegisterFields. The class
    // itself declares s_created first, yet it is last here.
    EXPECT_EQ(Names(t->Fields()), (std::vector<std::string>{"m_base", "m_speed", "m_list", "m_mark", "m_step",
                                                            "m_mask", "m_next", "level", "s_created"}));
    // An inherited field is found through the derived type but still names the type that
    // registered it.
    EXPECT_EQ(t->FindField("m_base")->DeclaringType().Name(), "BaseConfig");
}

TEST_F(TypeRegistryTest, MembersCarryTheirTagsTypesAndVisibility)
{
    const TypeInfo* t = TypeRegistry::TypeOf<TestConfig>();
    const MemberInfo* speed = t->FindField("m_speed");
    ASSERT_NE(speed->FindAttribute("Header"), nullptr);
    EXPECT_EQ(*speed->FindAttribute("Header")->Arg(0), Value("Motion"));
    // Argument 1 is the upper end of Range(0, 10).
    EXPECT_EQ(*speed->FindAttribute("Range")->Arg(1), Value(10.0));
    EXPECT_EQ(*speed->FindAttribute("Tooltip")->Arg(0), Value("units per second"));
    EXPECT_EQ(speed->Type().kind, ValueKind::Float);

    const MemberInfo* step = t->FindField("m_step");
    EXPECT_EQ(*step->FindAttribute("RemoteEnumField")->Arg(0), Value("craft_step"));
    ASSERT_NE(step->Type().Enum(), nullptr);
    EXPECT_EQ(step->Type().Name(), "Step");

    EXPECT_FALSE(t->FindField("m_next")->IsPublic());
    // A pointer field leads to the description of the type it points to, here TestConfig itself.
    EXPECT_EQ(t->FindField("m_next")->Type().Type(), t);
    EXPECT_EQ(t->FindField("m_list")->Type().Name(), "List<int>");
    EXPECT_EQ(t->FindField("m_mark")->Type().Name(), "Mark");
    EXPECT_TRUE(t->FindField("s_created")->IsStatic());
    EXPECT_FALSE(t->FindProperty("Speed")->CanWrite());
    // The second argument is the number of parameters and selects the overload that takes a text.
    EXPECT_EQ(t->FindMethod("Rename", 1)->ParameterType()->kind, ValueKind::String);
    EXPECT_EQ(t->FindMethod("Twice")->Type().kind, ValueKind::Int32);
    EXPECT_EQ(t->MethodCount("Rename"), 2u);
}

TEST_F(TypeRegistryTest, LookupTakesAFieldThenAPropertyThenAMethod)
{
    TestConfig c;
    // A value other than the default, so that the three sources give different results: the field
    // 4, the property 4 * 10 = 40 and the method 4 * 2 = 8.
    c.level = 4;
    Value v;
    ASSERT_TRUE(TypeRegistry::TryGetMember(c, "level", v)); // field before the property of that name
    EXPECT_EQ(v, Value(4));
    ASSERT_TRUE(TypeRegistry::TryGetMember(c, "Level", v)); // property before the method of that name
    EXPECT_EQ(v, Value(40));
    ASSERT_TRUE(TypeRegistry::TryGetMember(c, "Twice", v)); // a method read is a call without arguments
    EXPECT_EQ(v, Value(8));
    ASSERT_TRUE(TypeRegistry::TryGetMember(c, "m_base", v));
    EXPECT_EQ(v, Value(1));
    ASSERT_TRUE(TypeRegistry::TryGetMember(c, "name", v)); // from the registered root type
    EXPECT_FALSE(TypeRegistry::TryGetMember(c, "nothing", v));

    // The setter stores the number without scaling, so level becomes 6, although reading "Level"
    // would then give 60.
    EXPECT_TRUE(TypeRegistry::TrySetMember(c, "Level", Value(6)));
    EXPECT_EQ(c.level, 6);
    EXPECT_FALSE(TypeRegistry::TrySetMember(c, "Speed", Value(1.0))); // read-only property
}

TEST_F(TypeRegistryTest, ValuesConvertIntoFieldsOrLeaveThemUnchanged)
{
    // The after value is what a read must give once the write was tried; for rejected rows it is
    // the member's default.
    struct Row
    {
        const char* member;
        Value value;
        bool ok;
        Value after;
    };
    // A whole number fits a float field, and 2.0 fits an int because it has no fraction, while 2.5
    // does not. 5000000000 is above the 32-bit limit of 2147483647. Enum names are case-sensitive,
    // and flags add up: "Red, Blue" is 1 + 4 = 5. A single bad element rejects the whole list, so
    // {7} stays.
    const Row rows[] = {
        {"m_speed", Value(3), true, Value(3.0)},
        {"m_speed", Value(2.5), true, Value(2.5)},
        {"m_speed", Value("fast"), false, Value(2.0)},
        {"level", Value(2.0), true, Value(2)},
        {"level", Value(2.5), false, Value(3)},
        {"level", Value(5000000000LL), false, Value(3)},
        {"m_step", Value("Polish"), true, Value(2)},
        {"m_step", Value(1), true, Value(1)},
        {"m_step", Value("polish"), false, Value(0)},
        {"m_mask", Value("Red, Blue"), true, Value(5)},
        {"m_mask", Value("Red|Green"), true, Value(3)},
        {"m_list", Value(Value::List{Value(1), Value(2)}), true, Value(Value::List{Value(1), Value(2)})},
        {"m_list", Value(Value::List{Value(1), Value("x")}), false, Value(Value::List{Value(7)})},
        {"m_list", Value(4), false, Value(Value::List{Value(7)})},
    };
    for (const Row& row : rows)
    {
        // A fresh object for each row, so that no row sees what an earlier one wrote.
        TestConfig c;
        ConvertNotes notes;
        const AccessResult r = TypeRegistry::SetMember(c, row.member, row.value, notes);
        EXPECT_EQ(r == AccessResult::Ok, row.ok) << row.member << " = " << row.value.ToText();
        Value after;
        ASSERT_TRUE(TypeRegistry::TryGetMember(c, row.member, after));
        EXPECT_EQ(after, row.after) << row.member << " = " << row.value.ToText();
    }
}

TEST_F(TypeRegistryTest, DottedChainsGoThroughRecordsAndReferences)
{
    TestConfig first;
    TestConfig second;
    first.m_next = &second;
    second.m_speed = 9.f;
    Value v;
    ASSERT_TRUE(TypeRegistry::TrySetMember(first, "m_mark.lower", Value(0.5)));
    EXPECT_FLOAT_EQ(first.m_mark.lower, 0.5f);
    ASSERT_TRUE(TypeRegistry::TryGetMember(first, "m_mark.lower", v));
    EXPECT_EQ(v, Value(0.5));
    ASSERT_TRUE(TypeRegistry::TryGetMember(first, "m_next.m_speed", v));
    EXPECT_EQ(v, Value(9.0));
    // The last step of a chain may be a property, and the write lands in the object referred to,
    // not in first.
    ASSERT_TRUE(TypeRegistry::TrySetMember(first, "m_next.Level", Value(1)));
    EXPECT_EQ(second.level, 1);
    EXPECT_FALSE(TypeRegistry::TrySetMember(first, "m_mark.missing", Value(1)));
    first.m_next = nullptr;
    // A null reference in the middle of a chain makes the read fail instead of being followed.
    EXPECT_FALSE(TypeRegistry::TryGetMember(first, "m_next.m_speed", v)); // a step that gives none
}

TEST_F(TypeRegistryTest, RecordsConvertBestEffortAndNoteBadEntries)
{
    TestConfig c;
    Value mark = Value::EmptyRecord();
    mark.Set("key", Value("good"));
    // A text that is no number, while "extra" names no field at all; these are the two entries
    // that must produce notes.
    mark.Set("lower", Value("low"));
    mark.Set("extra", Value(1));
    mark.Set("color", Value("#FF000080"));
    ConvertNotes notes;
    // Records differ from lists here: the good entries are taken, the bad ones are noted, and the
    // result is still Ok.
    EXPECT_EQ(TypeRegistry::SetMember(c, "m_mark", mark, notes), AccessResult::Ok);
    EXPECT_EQ(c.m_mark.key, "good");
    EXPECT_FLOAT_EQ(c.m_mark.lower, 0.f);
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.5.
    EXPECT_FLOAT_EQ(c.m_mark.color.a, 128.f / 255.f);
    ASSERT_EQ(notes.Warnings().size(), 2u);
    EXPECT_EQ(notes.Warnings()[0], "lower: expected float, got string low; keeping the default");
    EXPECT_EQ(notes.Warnings()[1], "unknown field 'extra' of Mark; skipped");
}

TEST_F(TypeRegistryTest, EnumNamesMapBothWays)
{
    const EnumInfo* step = TypeRegistry::FindEnum("Step");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->NameOf(1), "Hammer");
    EXPECT_EQ(step->ValueOf("Polish"), 2);
    EXPECT_FALSE(step->ValueOf("polish").has_value());
    // A number without a name is printed as digits, so no value is lost.
    EXPECT_EQ(step->Format(7), "7");
    const EnumInfo* mask = TypeRegistry::FindEnum(typeid(Mask));
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->IsFlags());
    EXPECT_EQ(mask->Format(5), "Red, Blue");
    EXPECT_EQ(mask->Format(0), "None");
    // Both the comma and the bar separate names, with or without spaces around them: 2 + 4 = 6.
    EXPECT_EQ(mask->Parse("Green | Blue"), 6);
    // One unknown name makes the whole text fail; Red alone is not returned.
    EXPECT_FALSE(mask->Parse("Red, Pink").has_value());
}

TEST_F(TypeRegistryTest, InvokeCallsMethodsWithNoneOrOneArgument)
{
    TestConfig c;
    const Value text("new");
    EXPECT_TRUE(TypeRegistry::Invoke(c, "Reset"));
    // The argument decides between the overloads: with a text the one-parameter Rename runs,
    // without one the other.
    EXPECT_TRUE(TypeRegistry::Invoke(c, "Rename", &text));
    EXPECT_TRUE(TypeRegistry::Invoke(c, "Rename"));
    EXPECT_TRUE(TypeRegistry::Invoke(c, "Reset", &text)); // an argument the method does not take is dropped
    EXPECT_EQ(c.calls, (std::vector<std::string>{"Reset", "Rename:new", "Rename", "Reset"}));

    const Value number(3);
    ConvertNotes notes;
    // Call tells the failures apart, which Invoke reduces to false: here a method exists but the
    // number does not fit its text parameter.
    EXPECT_EQ(TypeRegistry::Call(c, "Rename", &number, nullptr, notes), AccessResult::WrongType);
    EXPECT_EQ(TypeRegistry::Call(c, "Missing", nullptr, nullptr, notes), AccessResult::NotFound);
    Value result;
    EXPECT_EQ(TypeRegistry::Call(c, "Twice", nullptr, &result, notes), AccessResult::Ok);
    // The default level of 3, doubled.
    EXPECT_EQ(result, Value(6));
}

TEST_F(TypeRegistryTest, CreatesByNameAndFindsTypesOfObjects)
{
    std::unique_ptr<Object> made = TypeRegistry::Create("TestConfig");
    ASSERT_NE(dynamic_cast<TestConfig*>(made.get()), nullptr);
    EXPECT_EQ(TypeRegistry::TypeOf(*made)->Name(), "TestConfig");
    EXPECT_EQ(TypeRegistry::Create("Mark"), nullptr); // a record is no object
    EXPECT_EQ(TypeRegistry::Create("NoSuchType"), nullptr);

    // Records are not Objects, so they are created through their type and held by an untyped
    // shared pointer. The cast below is valid only because the type is known to be Mark.
    std::shared_ptr<void> mark = TypeRegistry::FindType("Mark")->CreateRecord();
    ASSERT_NE(mark, nullptr);
    static_cast<Mark*>(mark.get())->key = "k";
    Value v;
    ASSERT_TRUE(TypeRegistry::TryGetRecordMember(*TypeRegistry::FindType("Mark"), mark.get(), "key", v));
    EXPECT_EQ(v, Value("k"));

    DerivedConfig derived; // not registered: its nearest registered ancestor answers
    EXPECT_EQ(TypeRegistry::TypeOf(derived), TypeRegistry::TypeOf<TestConfig>());
    // Writing works through the ancestor's members, since the derived object contains them.
    EXPECT_TRUE(TypeRegistry::TrySetMember(derived, "m_speed", Value(4)));
    EXPECT_FLOAT_EQ(derived.m_speed, 4.f);
}

TEST_F(TypeRegistryTest, StaticMembersWorkWithoutAnInstance)
{
    const TypeInfo* t = TypeRegistry::TypeOf<TestConfig>();
    // The static belongs to the class and keeps its value between tests, so it is set to a known
    // one first.
    TestConfig::s_created = 0;
    EXPECT_TRUE(TypeRegistry::TrySetStatic(*t, "s_created", Value(12)));
    EXPECT_EQ(TestConfig::s_created, 12);
    Value v;
    ASSERT_TRUE(TypeRegistry::TryGetStatic(*t, "s_created", v));
    EXPECT_EQ(v, Value(12));
    // Without an instance there is nothing to read m_speed from, so the lookup fails.
    EXPECT_FALSE(TypeRegistry::TryGetStatic(*t, "m_speed", v)); // an instance field
}

TEST_F(TypeRegistryTest, RegisteringAgainIsANoOpAndANameClashIsAnError)
{
    ConsoleCapture log;
    const TypeInfo* before = TypeRegistry::TypeOf<Marker>();
    const TypeInfo* again = &TypeRegistry::Register<Marker, Component>("Marker");
    EXPECT_EQ(again, before);
    // The count shows that the second registration did not append m_value again.
    EXPECT_EQ(before->OwnMembers().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // A different type under a name already taken is refused with an error, and it stays unknown,
    // which other tests rely on for Unregistered.
    TypeRegistry::Register<Unregistered, Component>("Marker");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Two different types are registered under the name 'Marker'"));
    EXPECT_EQ(TypeRegistry::TypeOf<Unregistered>(), nullptr);
}
