/*
 * Checks how parameter sets are built from lists of declarations, and the lookups built on
 * registered type information: auto-binding, injection, the duplicate name check and property
 * lists. The helper classes describe the cases as data, and the fixture registers them so that
 * they can be found by type. Creating a set makes the nodes in declaration order, wires their
 * inputs by name, then binds tagged properties. Since the log is part of the result, many tests
 * compare the exact lines and their order.
 */
#include "../EconomyTestSupport.h"
#include "economy/declaring/BaseParameters.h"
#include "economy/declaring/Names.h"
#include "economy/declaring/ParameterMarks.h"
#include "economy/declaring/Parameters.h"
#include "economy/declaring/Property.h"
#include "economy/declaring/PropertyGenerator.h"
#include "economy/evaluators/AbstractEvaluator.h"
#include "economy/evaluators/TwoParamsEvaluator.h"
#include "economy/parameters/BridgeParameter.h"
#include "economy/parameters/ParameterErrors.h"
#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"

#include <functional>

namespace
{
using namespace Velmar;

/// A declaration that creates nothing.
class NothingAttribute : public AbstractParameterAttribute
{
  public:
    static constexpr const char* FullName = "Velmar.Test.NothingAttribute";
    using AbstractParameterAttribute::AbstractParameterAttribute;
    // A null result makes the set log an error and leave the key out; construction carries on.
    ParameterPtr Create() const override { return nullptr; }
    const char* ClassName() const override { return FullName; }
};

// Returns the declaration as a pointer to the const base, which is what a DeclarationList holds.
// Input lists must be written as std::vector at the call, because a braced list cannot be deduced
// by a forwarding parameter.
template <typename T, typename... Args>
std::shared_ptr<const AbstractParameterAttribute> Declare(Args&&... args)
{
    return std::make_shared<const T>(std::forward<Args>(args)...);
}

/// Every declaration kind on top of the global set, with a forward reference, a repeated name, a
/// declaration that creates nothing and auto-bound properties that fit, do not fit or find nothing.
class AllKinds : public Parameters
{
  public:
    static constexpr const char* FullName = "Velmar.Test.AllKinds";
    const char* ClassName() const override { return FullName; }

    static DeclarationList Declarations()
    {
        // Starting from the parent's list puts the three global nodes first in the key order and
        // lets later declarations refer to them.
        DeclarationList d = Parameters::Declarations();
        // Names two nodes that are declared further down. It works because inputs are looked up
        // after the nodes have been created.
        d.push_back(Declare<SumAttribute>("Total", std::vector<std::string>{"Base", "Bonus"}));
        d.push_back(Declare<ParameterAttribute>("Base", 2.0f));
        d.push_back(Declare<ConstantParameterAttribute>("Bonus", 3.0f));
        d.push_back(Declare<BoundParameterAttribute>("Ratio", 5.0f, 2.0f));
        d.push_back(Declare<BridgeParameterAttribute>("BaseView", "Base"));
        // Total is 2 + 3 = 5, above the upper limit of 4, so this node reads 4.
        d.push_back(Declare<ClampedParameterAttribute>("Capped", "Total", 0.0, 4.0));
        d.push_back(Declare<ProductAttribute>("Scaled",
                                              std::vector<std::string>{"Total", Names::VideoGoldMultiplier}));
        // From 2 and 3 this kind gives 4, one less than their sum, where the plain product would
        // be 6.
        d.push_back(Declare<AdaptProductAttribute>("Boosts", std::vector<std::string>{"Base", "Bonus"}));
        d.push_back(Declare<OneSumAttribute>("OnePlus", std::vector<std::string>{"Base"}));
        // The overload with a leading number replaces the starting 1 with 10, so a Base of 2 gives
        // 12 here and 3 in the line above.
        d.push_back(Declare<OneSumAttribute>("TenPlus", 10.0f, std::vector<std::string>{"Base"}));
        d.push_back(Declare<MinAttribute>("Least", "Base", "Bonus"));
        d.push_back(Declare<MaxAttribute>("Most", "Base", "Bonus"));
        d.push_back(Declare<DivAttribute>("Share", "Base", "Bonus"));
        d.push_back(Declare<SubtractAttribute>("Gap", "Base", "Bonus"));
        d.push_back(Declare<PowAttribute>("Power", "Base", "Bonus"));
        // The key is already taken, so this is reported and dropped: Base keeps its value of 2,
        // and its place in the key order.
        d.push_back(Declare<ParameterAttribute>("Base", 99.0f));
        d.push_back(Declare<NothingAttribute>("Ghost"));
        return d;
    }

    std::shared_ptr<SumEvaluator> Total() const { return m_total; }
    void SetTotal(std::shared_ptr<SumEvaluator> v) { m_total = std::move(v); }
    ParameterPtr Base() const { return m_base; }
    void SetBase(ParameterPtr v) { m_base = std::move(v); }
    // Tagged with Base, which is a plain Parameter, while the property accepts only a
    // SumEvaluator. The node exists but cannot be stored, so the property stays null.
    std::shared_ptr<SumEvaluator> WrongKind() const { return m_wrong; }
    void SetWrongKind(std::shared_ptr<SumEvaluator> v) { m_wrong = std::move(v); }
    ParameterPtr Unknown() const { return m_unknown; }
    void SetUnknown(ParameterPtr v) { m_unknown = std::move(v); }

    static void RegisterFields(engine::TypeBuilder<AllKinds>& t)
    {
        // The tag's argument is the key of the node to bind; it need not match the property's
        // name, as the two registrations at the end show.
        t.Property("Total", &AllKinds::Total, &AllKinds::SetTotal).Tag(AutoBindAttribute::TagName, {"Total"});
        t.Property("Base", &AllKinds::Base, &AllKinds::SetBase)
            .Tag(AutoBindAttribute::TagName, {"Base"})
            .NonPublic();
        t.Property("WrongKind", &AllKinds::WrongKind, &AllKinds::SetWrongKind)
            .Tag(AutoBindAttribute::TagName, {"Base"});
        t.Property("Unknown", &AllKinds::Unknown, &AllKinds::SetUnknown)
            .Tag(AutoBindAttribute::TagName, {"Nowhere"});
    }

  private:
    std::shared_ptr<SumEvaluator> m_total;
    ParameterPtr m_base;
    std::shared_ptr<SumEvaluator> m_wrong;
    ParameterPtr m_unknown;
};

/// A set whose declarations a test chooses (and puts back).
class Chosen : public BaseParameters
{
  public:
    static constexpr const char* FullName = "Velmar.Test.Chosen";
    const char* ClassName() const override { return FullName; }
    static DeclarationList Declarations() { return declarations; }
    // Static, because Declarations is called on the type before there is an object. It outlives
    // the test, so TearDown empties it.
    static inline DeclarationList declarations;
};

/// A table of names with repeats, one of them non-public.
class RepeatedNames
{
  public:
    // The value x appears three times and y twice. The order of registration below decides which
    // field counts as the first holder and which as repeats.
    static inline const std::string First = "x";
    static inline const std::string Second = "y";
    static inline const std::string Third = "x";
    static inline const std::string Fourth = "x";
    static inline const std::string Hidden = "y";
    static void RegisterFields(engine::TypeBuilder<RepeatedNames>& t)
    {
        t.StaticField("First", &RepeatedNames::First);
        t.StaticField("Second", &RepeatedNames::Second);
        t.StaticField("Third", &RepeatedNames::Third);
        t.StaticField("Fourth", &RepeatedNames::Fourth);
        t.StaticField("Hidden", &RepeatedNames::Hidden).NonPublic();
    }
};

/// An object that receives nodes by injection.
class Receiver : public engine::Asset
{
  public:
    // The four properties cover a node that fits, a name no set knows, a node of the wrong kind,
    // and a fitting node behind a non-public property.
    ParameterPtr Cost() const { return m_cost; }
    void SetCost(ParameterPtr v) { m_cost = std::move(v); }
    ParameterPtr Missing() const { return m_missing; }
    void SetMissing(ParameterPtr v) { m_missing = std::move(v); }
    std::shared_ptr<SumEvaluator> Wrong() const { return m_wrong; }
    void SetWrong(std::shared_ptr<SumEvaluator> v) { m_wrong = std::move(v); }
    ParameterPtr Gold() const { return m_gold; }
    void SetGold(ParameterPtr v) { m_gold = std::move(v); }

    static void RegisterFields(engine::TypeBuilder<Receiver>& t)
    {
        t.Property("Cost", &Receiver::Cost, &Receiver::SetCost)
            .Tag(InjectParameterAttribute::TagName, {Names::CostReducer});
        t.Property("Missing", &Receiver::Missing, &Receiver::SetMissing)
            .Tag(InjectParameterAttribute::TagName, {"NoSuchNode"});
        t.Property("Wrong", &Receiver::Wrong, &Receiver::SetWrong)
            .Tag(InjectParameterAttribute::TagName, {Names::CostReducer});
        t.Property("Gold", &Receiver::Gold, &Receiver::SetGold)
            .Tag(InjectParameterAttribute::TagName, {Names::VideoGoldMultiplier})
            .NonPublic();
    }

  private:
    ParameterPtr m_cost;
    ParameterPtr m_missing;
    std::shared_ptr<SumEvaluator> m_wrong;
    ParameterPtr m_gold;
};

class ParameterSetsTest : public economytest::EconomyTest
{
  protected:
    // The base SetUp goes first, since it registers the economy's own types, which AllKinds and
    // Chosen name as their parents.
    void SetUp() override
    {
        EconomyTest::SetUp();
        engine::TypeRegistry::Register<AllKinds, Parameters>(AllKinds::FullName);
        // Chosen has no RegisterFields of its own, so an empty callback is passed to register it
        // without fields.
        engine::TypeRegistry::Register<Chosen, BaseParameters>(Chosen::FullName, [](auto&) {});
        engine::TypeRegistry::Register<RepeatedNames>("Test.RepeatedNames");
        engine::TypeRegistry::Register<Receiver, engine::Asset>("Test.Receiver");
    }
    void TearDown() override { Chosen::declarations.clear(); }
};

TEST_F(ParameterSetsTest, TheGlobalSetHoldsItsThreeNodesAndWritesNothing)
{
    auto set = BaseParameters::Create<Parameters>();
    EXPECT_EQ(set->Keys(),
              (std::vector<std::string>{"VideoGoldMultiplier", "VideoSpeedMultiplier", "CostReducer"}));
    // The names can also be read from the declarations alone, without a set, and must come in the
    // same order as the nodes.
    EXPECT_EQ(BaseParameters::AttributedParameterNames<Parameters>(), set->Keys());
    EXPECT_DOUBLE_EQ((*set)["VideoGoldMultiplier"]->Value(), 1);
    EXPECT_DOUBLE_EQ((*set)["VideoSpeedMultiplier"]->Value(), 1);
    EXPECT_DOUBLE_EQ((*set)["CostReducer"]->Value(), 0);
    EXPECT_STREQ((*set)["CostReducer"]->ClassName(), "Velmar.Parameter");
    EXPECT_EQ((*set)["costreducer"], nullptr) << "names are exact";
    EXPECT_EQ(set->ToString(), "Velmar.Parameters");
    EXPECT_STREQ(Parameters::Name, "Global Parameters");
    EXPECT_TRUE(AllLines().empty());
}

TEST_F(ParameterSetsTest, EveryDeclarationKindIsCreatedWiredAndBound)
{
    auto set = BaseParameters::Create<AllKinds>();
    // The order follows the stages of construction: the repeated key and the declaration without a
    // node come up while nodes are created, the type mismatch later, while properties are bound.
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "Parameter with key Base already existed",
                            "[Velmar.Test.NothingAttribute] Cannot create parameter with key Ghost",
                            "Error binding WrongKind (a Velmar.Parameter is not a Velmar.SumEvaluator)",
                        }));
    // WrongKind appears in both lists, first for the mismatch and then for ending up null. Unknown
    // gives a warning only, as no node of that name was found.
    EXPECT_EQ(Warnings(),
              (std::vector<std::string>{"Binding for WrongKind is null", "Binding for Unknown is null"}));
    // Keys keep declaration order. Base stands where it was first declared, and Ghost is absent
    // because it has no node.
    EXPECT_EQ(set->Keys(),
              (std::vector<std::string>{"VideoGoldMultiplier", "VideoSpeedMultiplier", "CostReducer", "Total",
                                        "Base", "Bonus", "Ratio", "BaseView", "Capped", "Scaled", "Boosts",
                                        "OnePlus", "TenPlus", "Least", "Most", "Share", "Gap", "Power"}));

    const AllKinds& s = *set;
    struct Row
    {
        const char* name;
        const char* kind;
        double value;
    };
    // The values follow from Base = 2, Bonus = 3 and a gold multiplier of 1: Scaled is 5 * 1, Gap
    // is 2 - 3 and Power is 2 to the 3rd.
    const std::vector<Row> rows = {
        {"Total", "Velmar.SumEvaluator", 5},         {"Base", "Velmar.Parameter", 2},
        {"Bonus", "Velmar.ConstantParameter", 3},    {"Ratio", "Velmar.BoundParameter", 5},
        {"BaseView", "Velmar.BridgeParameter", 2},   {"Capped", "Velmar.ClampedParameter", 4},
        {"Scaled", "Velmar.ProductEvaluator", 5},    {"Boosts", "Velmar.AdaptProductEvaluator", 4},
        {"OnePlus", "Velmar.OneSumEvaluator", 3},    {"TenPlus", "Velmar.OneSumEvaluator", 12},
        {"Least", "Velmar.MinEvaluator", 2},         {"Most", "Velmar.MaxEvaluator", 3},
        {"Share", "Velmar.DivEvaluator", 2.0 / 3.0}, {"Gap", "Velmar.SubtractEvaluator", -1},
        {"Power", "Velmar.PowEvaluator", 8},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // An assertion, because the next lines dereference the node; an absent key gives null.
        ASSERT_NE(s[row.name], nullptr);
        EXPECT_STREQ(s[row.name]->ClassName(), row.kind);
        EXPECT_DOUBLE_EQ(s[row.name]->Value(), row.value);
    }

    auto total = std::dynamic_pointer_cast<SumEvaluator>(s["Total"]);
    // The size is asserted first, since the lines below index both entries.
    ASSERT_EQ(total->Parameters().size(), 2u) << "declared before its inputs, wired all the same";
    EXPECT_EQ(total->Parameters()[0], s["Base"]);
    EXPECT_EQ(total->Parameters()[1], s["Bonus"]);
    auto bound = std::dynamic_pointer_cast<BoundParameter>(s["Ratio"]);
    EXPECT_DOUBLE_EQ(bound->MinValue(), 5);
    EXPECT_DOUBLE_EQ(bound->MaxValue(), 5);
    EXPECT_DOUBLE_EQ(std::dynamic_pointer_cast<OneSumEvaluator>(s["OnePlus"])->ConstValue(), 1);
    auto least = std::dynamic_pointer_cast<MinEvaluator>(s["Least"]);
    EXPECT_EQ(least->A(), s["Base"]) << "the wiring replaced the two starting zero nodes";
    EXPECT_EQ(least->B(), s["Bonus"]);

    // The repeated declaration's node was dropped: only the first Base is heard downstream.
    EXPECT_EQ(s["Base"]->Changed().Count(), 10u);
    // The ten subscriptions counted above are Total, BaseView, Boosts, OnePlus, TenPlus, Least,
    // Most, Share, Gap and Power. With Base at 4, Total becomes 4 + 3 = 7 and Capped stays at its
    // limit of 4. Doubling the gold multiplier then takes Scaled to 7 * 2 = 14.
    s["Base"]->SetValue(4);
    EXPECT_DOUBLE_EQ(s["Total"]->Value(), 7);
    EXPECT_DOUBLE_EQ(s["Capped"]->Value(), 4);
    s["VideoGoldMultiplier"]->SetValue(2);
    EXPECT_DOUBLE_EQ(s["Scaled"]->Value(), 14);

    EXPECT_EQ(set->Total(), total);
    EXPECT_EQ(set->Base(), s["Base"]) << "non-public properties are bound too";
    EXPECT_EQ(set->WrongKind(), nullptr);
    EXPECT_EQ(set->Unknown(), nullptr);
    // Tagged properties are listed whether or not a node could be bound to them.
    EXPECT_EQ(BaseParameters::ParameterProperties(*engine::TypeRegistry::TypeOf<AllKinds>()),
              (std::vector<std::string>{"Total", "Base", "WrongKind", "Unknown"}));
}

TEST_F(ParameterSetsTest, AMissingInputFailsTheWholeConstruction)
{
    struct Row
    {
        std::shared_ptr<const AbstractParameterAttribute> declaration;
        std::string message;
    };
    // Each row names one input that does not exist, alone or as the first or second of two, so a
    // lookup that checked just one position would be noticed. The message begins with the class of
    // the declaration that failed.
    const std::vector<Row> rows = {
        {Declare<SumAttribute>("S", std::vector<std::string>{"Here", "Nope"}),
         "[Velmar.SumAttribute] Cannot find parameter Nope from Velmar.Test.Chosen"},
        {Declare<OneSumAttribute>("O", std::vector<std::string>{"Nope"}),
         "[Velmar.OneSumAttribute] Cannot find parameter Nope from Velmar.Test.Chosen"},
        {Declare<BridgeParameterAttribute>("B", "Nope"),
         "[Velmar.BridgeParameterAttribute] Cannot find parameter Nope from Velmar.Test.Chosen"},
        {Declare<ClampedParameterAttribute>("C", "Nope", 0.0, 1.0),
         "[Velmar.ClampedParameterAttribute] Cannot find parameter Nope from Velmar.Test.Chosen"},
        {Declare<MinAttribute>("M", "Nope", "Here"),
         "[Velmar.MinAttribute] Cannot find parameter Nope from Velmar.Test.Chosen"},
        {Declare<PowAttribute>("P", "Here", "Nope"),
         "[Velmar.PowAttribute] Cannot find parameter Nope from Velmar.Test.Chosen"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.message);
        // Replaces the whole list, so nothing carries over from the previous row. Here is present
        // each time and can be wired, which leaves Nope as the only cause of failure.
        Chosen::declarations = {Declare<ParameterAttribute>("Here", 1.0f), row.declaration};
        std::shared_ptr<Chosen> set;
        try
        {
            // Create throws before the assignment takes place, so set keeps its initial null, as
            // checked after the catch. If Create returned, the next line would record the failure.
            set = BaseParameters::Create<Chosen>();
            ADD_FAILURE() << "the construction went through";
        }
        catch (const ParameterNotFoundError& e)
        {
            // The text is compared in full, including the name of the set that was searched. An
            // exception of another type is not caught here and fails the test.
            EXPECT_EQ(std::string(e.what()), row.message);
        }
        EXPECT_EQ(set, nullptr) << "no partly wired set is handed out";
    }
}

TEST_F(ParameterSetsTest, TheNameTableCheckReportsEachRepeatedValue)
{
    Names::ValidateProperties();
    EXPECT_TRUE(AllLines().empty()) << "the game's own names are distinct";
    Names::ValidateProperties(*engine::TypeRegistry::TypeOf<RepeatedNames>());
    // The first field holding a value is not reported, only the later ones: x in three fields
    // gives two lines and y in two fields gives one. The non-public field is checked as well.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Duplicate value: field Third, value x",
                                                  "Duplicate value: field Fourth, value x",
                                                  "Duplicate value: field Hidden, value y"}));
}

TEST_F(ParameterSetsTest, InjectionFillsWhatItCanAndOverwritesOnTheNextRun)
{
    auto first = BaseParameters::Create<Parameters>();
    auto second = BaseParameters::Create<Parameters>();
    auto target = std::make_unique<Receiver>();
    auto keep = economytest::Param("keep", 0);
    // Filled beforehand, so the test can tell a property left alone from one overwritten with
    // null.
    target->SetMissing(keep);

    first->Inject(*target);
    EXPECT_EQ(target->Cost(), (*first)[Names::CostReducer]);
    EXPECT_EQ(target->Gold(), (*first)[Names::VideoGoldMultiplier]) << "non-public properties too";
    EXPECT_EQ(target->Missing(), keep) << "a missing node leaves the property alone";
    EXPECT_EQ(target->Wrong(), nullptr) << "a property that cannot hold the node stays empty";

    // The two sets own separate nodes under the same keys, so the comparisons below show that
    // properties already filled are replaced by the second set's nodes.
    second->Inject(*target);
    EXPECT_EQ(target->Cost(), (*second)[Names::CostReducer]);
    EXPECT_EQ(target->Gold(), (*second)[Names::VideoGoldMultiplier]);
    EXPECT_TRUE(AllLines().empty()) << "injection reports to the silent logger only";
}

TEST_F(ParameterSetsTest, PropertyListsFollowTheRegisteredNodeKinds)
{
    // No set is created here: the lists come from the registered property types, not from what a
    // property holds at the moment.
    EXPECT_EQ((Property<AllKinds, ParameterPtr>::Properties()),
              (std::vector<std::string>{"Total", "Base", "WrongKind", "Unknown"}));
    // Total and WrongKind are declared as SumEvaluator, which is a kind of evaluator. Base and
    // Unknown are declared as the general node pointer, so they are left out.
    EXPECT_EQ((Property<AllKinds, std::shared_ptr<AbstractEvaluator>>::Properties()),
              (std::vector<std::string>{"Total", "WrongKind"}));
    // BaseView is a bridge node in the set, but no property is declared with that type, so the
    // list is empty.
    EXPECT_TRUE((Property<AllKinds, std::shared_ptr<BridgeParameter>>::Properties()).empty());
}

TEST_F(ParameterSetsTest, TheGeneratorWritesOnlyItsHeadingWhenNoNameIsMarked)
{
    PropertyGenerator::Process();
    // With nothing marked, the text after the heading is empty, but the one Info line is still
    // written.
    EXPECT_EQ(world.Log().Texts(engine::LogLevel::Info), (std::vector<std::string>{"Code = \n"}));
}
} // namespace
