/*
 * Pins down the evaluator nodes that compute a value from other nodes: their formulas, their
 * change events, the upkeep of their inputs and their descriptions. A change in an input travels
 * up the chain at once as an event, while the number is worked out later, when somebody reads the
 * top node. The list kinds take inputs one by one and refuse duplicates; the two-parameter kinds
 * hold exactly an A and a B, which can be swapped. Tests count events with a recorder attached
 * before the steps they measure, so the order of the steps decides the expected counts.
 */
#include "../EconomyTestSupport.h"
#include "economy/evaluators/AbstractEvaluator.h"
#include "economy/evaluators/TwoParamsEvaluator.h"

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

namespace
{
using namespace Velmar;
using economytest::ChangeRecorder;
using economytest::CountingParameter;
using economytest::Param;

class EvaluatorsTest : public economytest::EconomyTest
{
};

// Adds the numbers as parameters in0, in1 and so on, in the given order, and hands the same
// evaluator back so that a table row can build its node in one expression. Inputs the evaluator
// already has, such as the constant of a one-sum, stay in front.
template <typename T>
std::shared_ptr<T> Over(std::shared_ptr<T> evaluator, std::initializer_list<double> inputs)
{
    int i = 0;
    for (double v : inputs)
        evaluator->AddParameter(Param("in" + std::to_string(i++), v));
    return evaluator;
}

struct ValueRow
{
    const char* label;
    // A factory rather than a finished node, so the node is built inside the loop, under its row's
    // trace.
    std::function<ParameterPtr()> make;
    double expected; // NaN: not a number expected
};

TEST_F(EvaluatorsTest, EachKindComputesItsFormula)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<ValueRow> rows = {
        {"sum without inputs", [] { return std::make_shared<SumEvaluator>(); }, 0},
        {"product without inputs", [] { return std::make_shared<ProductEvaluator>(); }, 1},
        {"adapted product without inputs", [] { return std::make_shared<AdaptProductEvaluator>(); }, 1},
        {"one-sum without inputs", [] { return std::make_shared<OneSumEvaluator>(); }, 1},
        {"sum of mixed inputs",
         [] {
             // 1.5 - 4 + 2 = -0.5.
             return Over(std::make_shared<SumEvaluator>("s"), {1.5, -4, 2});
         },
         -0.5},
        {"product of mixed inputs",
         [] {
             return Over(std::make_shared<ProductEvaluator>("p"), {1.5, -4, 2});
         },
         -12},
        {"adapted product adds the gains above 1",
         [] {
             // The result starts at 1 and gains what each input has above 1: 1 + 0.5 + 1 = 2.5,
             // where a plain product would give 3.
             return Over(std::make_shared<AdaptProductEvaluator>(), {1.5, 2});
         },
         2.5},
        {"adapted product skips inputs below 1",
         [] {
             // 0.5 adds nothing instead of taking 0.5 away, so only the 2 counts: 1 + 1 = 2.
             return Over(std::make_shared<AdaptProductEvaluator>(), {0.5, 2});
         },
         2},
        {"adapted product of exactly 1", [] { return Over(std::make_shared<AdaptProductEvaluator>(), {1}); },
         1},
        {"one-sum with its constant set to 3",
         []
         {
             // The constant starts at 1, so the inputs alone would give 1 + 2 + 4 = 7; setting it
             // to 3 replaces the 1 and gives 9.
             auto e = Over(std::make_shared<OneSumEvaluator>("o"), {2, 4});
             e->SetConstValue(3);
             return e;
         },
         9},
        {"one-sum built with its constant", [] { return Over(std::make_shared<OneSumEvaluator>(5.0), {1}); },
         6},
        {"minimum", [] { return std::make_shared<MinEvaluator>("m", 2.0, 3.0); }, 2},
        {"maximum", [] { return std::make_shared<MaxEvaluator>("m", 2.0, 3.0); }, 3},
        {"subtraction", [] { return std::make_shared<SubtractEvaluator>("s", 2.0, 3.0); }, -1},
        {"division", [] { return std::make_shared<DivEvaluator>("d", 3.0, 4.0); }, 0.75},
        {"division by zero", [] { return std::make_shared<DivEvaluator>("d", 1.0, 0.0); }, inf},
        {"zero by zero", [] { return std::make_shared<DivEvaluator>("d", 0.0, 0.0); }, nan},
        {"power", [] { return std::make_shared<PowEvaluator>("p", 2.0, 3.0); }, 8},
        {"fractional power of a negative", [] { return std::make_shared<PowEvaluator>("p", -8.0, 1.0 / 3); },
         nan},
        {"minimum passes not-a-number on", [nan] { return std::make_shared<MinEvaluator>("m", 1.0, nan); },
         nan},
        {"a fresh two-parameter kind reads its zero inputs",
         [] { return std::make_shared<SubtractEvaluator>(); }, 0},
    };
    for (const ValueRow& row : rows)
    {
        SCOPED_TRACE(row.label);
        const double value = row.make()->Value();
        // NaN is unequal even to itself, so it needs its own check; the infinite result of 1 / 0
        // goes through the ordinary comparison.
        if (std::isnan(row.expected))
            EXPECT_TRUE(std::isnan(value)) << value;
        else
            EXPECT_DOUBLE_EQ(value, row.expected);
    }
    // Division by zero and not-a-number results are plain values here and write nothing to the
    // console.
    EXPECT_TRUE(Errors().empty());
}

// Notification is eager, computation pulled: many changes, one computation, and listeners hear of
// each change before anyone reads.
TEST_F(EvaluatorsTest, ListEvaluatorsComputeOnlyWhenReadAfterAChange)
{
    auto input = std::make_shared<CountingParameter>("x", 1);
    auto sum = std::make_shared<SumEvaluator>("sum");
    auto product = std::make_shared<ProductEvaluator>("product");
    sum->AddParameter(input);
    product->AddParameter(sum);

    // Takes the input's read counter at the moment of each event; a computation triggered by the
    // notification itself would show up as a number above 0.
    std::vector<int> readsWhenTold;
    const auto token =
        product->Changed().Subscribe([&](IParameter&) { readsWhenTold.push_back(input->reads); });

    // The last write is 9, and a sum and a product with one input each pass it on unchanged, hence
    // the 9 expected below.
    for (int i = 0; i < 10; ++i)
        input->SetValue(i);
    EXPECT_EQ(readsWhenTold, std::vector<int>(10, 0)) << "told once per change, before any read";
    EXPECT_DOUBLE_EQ(product->Value(), 9);
    EXPECT_EQ(input->reads, 1) << "ten changes, one computation down the chain";
    EXPECT_DOUBLE_EQ(product->Value(), 9);
    // The sum was already computed while the product was read, so asking it directly costs no
    // further read of the input.
    EXPECT_DOUBLE_EQ(sum->Value(), 9);
    EXPECT_EQ(input->reads, 1) << "a read without a change reads no input";

    // One change makes both levels stale again: the next read computes once more and brings the
    // counter from 1 to 2.
    input->SetValue(2);
    EXPECT_DOUBLE_EQ(product->Value(), 2);
    EXPECT_EQ(input->reads, 2);
    product->Changed().Unsubscribe(token);
}

TEST_F(EvaluatorsTest, InputListChangesNotifyAndDuplicatesAreRefused)
{
    auto p = Param("p", 2);
    auto q = Param("q", 3);
    auto sum = std::make_shared<SumEvaluator>("s");
    // Events counted from here on: add p 1, refused add 1, remove q 2, add q 3, remove p 4, remove
    // all 5, TriggerChanged 6.
    ChangeRecorder changes(sum);

    sum->AddParameter(p);
    // If the second add were taken, p would count twice in the sum and be heard twice per change.
    sum->AddParameter(p);
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"[s (Velmar.SumEvaluator)] already contains p (Velmar.Parameter)"}));
    EXPECT_EQ(sum->Parameters().size(), 1u);
    EXPECT_EQ(p->Changed().Count(), 1u) << "one subscription";
    EXPECT_EQ(changes.Count(), 1u) << "the refused add raises nothing";

    sum->RemoveParameter(q);
    EXPECT_EQ(changes.Count(), 2u) << "removing a node that is no input still counts as a change";
    EXPECT_EQ(sum->Parameters().size(), 1u);

    sum->AddParameter(q);
    EXPECT_DOUBLE_EQ(sum->Value(), 5);
    sum->RemoveParameter(p);
    EXPECT_DOUBLE_EQ(sum->Value(), 3);
    EXPECT_EQ(p->Changed().Count(), 0u);
    // Were p still subscribed, this write would make the count 5.
    p->SetValue(10);
    EXPECT_EQ(changes.Count(), 4u) << "a removed input is no longer heard";

    sum->RemoveAllParameters();
    EXPECT_EQ(changes.Count(), 5u);
    EXPECT_EQ(q->Changed().Count(), 0u);
    EXPECT_DOUBLE_EQ(sum->Value(), 0);

    // The sender need not be an input: q left the list with RemoveAllParameters.
    sum->TriggerChanged(*q);
    ASSERT_EQ(changes.Count(), 6u);
    EXPECT_EQ(changes.senders.back(), q.get()) << "TriggerChanged raises with the given sender";

    // A list evaluator answers a write with an error line, not an exception; it raises no event
    // and its value stays 0.
    sum->SetValue(4);
    EXPECT_EQ(Errors().back(), "Setting value for Evaluator is not allowed");
    EXPECT_EQ(changes.Count(), 6u);
    EXPECT_DOUBLE_EQ(sum->Value(), 0);
}

TEST_F(EvaluatorsTest, OneSumConstantIsItsFirstInput)
{
    auto one = std::make_shared<OneSumEvaluator>("one");
    ChangeRecorder changes(one);
    ASSERT_EQ(one->Parameters().size(), 1u);
    EXPECT_EQ(one->Parameters()[0]->Name(), "Constant");
    // The constant is heard through its subscription as an input, so this makes one event and not
    // two. With no other inputs the value is the constant itself.
    one->SetConstValue(3);
    EXPECT_EQ(changes.Count(), 1u) << "writing the constant is an input change";
    EXPECT_DOUBLE_EQ(one->ConstValue(), 3);
    EXPECT_DOUBLE_EQ(one->Value(), 3);
}

TEST_F(EvaluatorsTest, TwoParameterInputsSwapSilentlyAndMustBothBeThere)
{
    auto pow = std::make_shared<PowEvaluator>("pow", 2.0, 3.0);
    ChangeRecorder changes(pow);
    EXPECT_EQ(pow->A()->Name(), "A");
    EXPECT_EQ(pow->B()->Name(), "B");
    EXPECT_EQ(pow->Description(), "pow (Velmar.PowEvaluator, A=A, B=B)");

    // Kept so that the node can still be written after SetA has replaced it.
    ParameterPtr oldA = pow->A();
    oldA->SetValue(4);
    // 4 to the power of 3.
    EXPECT_DOUBLE_EQ(pow->Value(), 64);
    ASSERT_EQ(changes.Count(), 1u);
    EXPECT_EQ(changes.senders[0], pow.get());

    auto base = Param("base", 3);
    // Although no event is raised, the next read must use the new base: 3 to the power of 3 is 27,
    // not the 64 read earlier.
    pow->SetA(base);
    EXPECT_EQ(changes.Count(), 1u) << "the swap raises nothing";
    oldA->SetValue(5);
    EXPECT_EQ(changes.Count(), 1u) << "the old A is no longer heard";
    EXPECT_EQ(oldA->Changed().Count(), 0u);
    EXPECT_DOUBLE_EQ(pow->Value(), 27);
    base->SetValue(2);
    EXPECT_EQ(changes.Count(), 2u);

    // The written 100 is not kept: the read still gives 2 to the power of 3.
    pow->SetValue(100);
    EXPECT_DOUBLE_EQ(pow->Value(), 8) << "a write has no visible effect";
    EXPECT_EQ(changes.Count(), 2u) << "and raises nothing";

    // A null input is accepted here and shown as an empty name; the failure comes when the value
    // is read.
    pow->SetB(nullptr);
    EXPECT_EQ(pow->Description(), "pow (Velmar.PowEvaluator, A=base, B=)");
    EXPECT_THROW(pow->Value(), std::logic_error);

    auto min = std::make_shared<MinEvaluator>("min", base, base);
    ChangeRecorder minChanges(min);
    // A and B hold separate subscriptions, so one write to the shared node gives two events.
    base->SetValue(1);
    EXPECT_EQ(minChanges.Count(), 2u) << "the same node as A and B is heard through both";
}

TEST_F(EvaluatorsTest, LongDescriptionsListTheInputsShortDescriptions)
{
    auto p = Param("p", 1);
    auto inner = std::make_shared<SumEvaluator>("inner");
    inner->AddParameter(p);

    struct Row
    {
        std::shared_ptr<AbstractEvaluator> evaluator;
        std::string expected;
    };
    // Inputs appear in the order they were added, after the constant where there is one. Inner is
    // named but its own input p is not unfolded, so the text stays one level deep. The adapted
    // product uses the same SUM word as the sum.
    const std::vector<Row> rows = {
        {std::make_shared<SumEvaluator>("s"), "SUM(p (Velmar.Parameter),inner (Velmar.SumEvaluator))"},
        {std::make_shared<ProductEvaluator>("m"),
         "Product(p (Velmar.Parameter),inner (Velmar.SumEvaluator))"},
        {std::make_shared<AdaptProductEvaluator>("a"),
         "SUM(p (Velmar.Parameter),inner (Velmar.SumEvaluator))"},
        {std::make_shared<OneSumEvaluator>("o"),
         "SUM(Constant (Velmar.Parameter),p (Velmar.Parameter),inner (Velmar.SumEvaluator))"},
    };
    for (const Row& row : rows)
    {
        // The same two nodes serve all four evaluators; an input may have several readers.
        row.evaluator->AddParameter(p);
        row.evaluator->AddParameter(inner);
        EXPECT_EQ(row.evaluator->LongDescription(), row.expected);
    }
    EXPECT_EQ(inner->Description(), "inner (Velmar.SumEvaluator)");
    EXPECT_EQ(std::make_shared<SumEvaluator>()->LongDescription(), "SUM()");
}
} // namespace
