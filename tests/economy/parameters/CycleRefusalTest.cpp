/*
 * Checks that no link can make a node depend on itself, whether it is made by an evaluator input,
 * a bridge source, an A or B, or an open valve. For each kind of link a new graph is wired, one
 * forbidden link is tried, and the console line, the unchanged wiring and a normal change
 * afterwards are compared. A last test shows that a valve counts as a link while it is open and
 * stops counting once it is blocked.
 */
#include "../EconomyTestSupport.h"
#include "economy/evaluators/AbstractEvaluator.h"
#include "economy/evaluators/TwoParamsEvaluator.h"
#include "economy/parameters/BridgeParameter.h"
#include "economy/parameters/ParameterGraph.h"
#include "economy/parameters/ParameterValve.h"

#include <functional>

namespace
{
using namespace Velmar;
using economytest::Param;

class CycleRefusalTest : public economytest::EconomyTest
{
};

/// A small graph: x feeds sum, sum feeds product, bridge forwards product, min reads x and bridge.
struct Graph
{
    // Members are initialised in the order they are declared, so x and y must stay above min and
    // valve, which use them.
    std::shared_ptr<Parameter> x = Param("x", 1);
    std::shared_ptr<Parameter> y = Param("y", 2);
    std::shared_ptr<SumEvaluator> sum = std::make_shared<SumEvaluator>("sum");
    std::shared_ptr<ProductEvaluator> product = std::make_shared<ProductEvaluator>("product");
    std::shared_ptr<BridgeParameter> bridge = std::make_shared<BridgeParameter>("bridge", nullptr, 0);
    std::shared_ptr<MinEvaluator> min = std::make_shared<MinEvaluator>("min", x, y);
    // Runs from y to x and stays closed until a row releases it, so it adds no dependency to the
    // starting graph.
    ParameterValve valve{y, x};

    Graph()
    {
        sum->AddParameter(x);
        product->AddParameter(sum);
        bridge->SetSource(product);
        // Replaces y, the B that min was built with, so x now reaches min by two ways: directly as
        // A, and through sum, product and bridge as B.
        min->SetB(bridge);
    }

    /// The wiring as text, to compare before and after a refused link.
    std::string Shape() const
    {
        // A new graph gives "sum:x, product:sum, bridge:product min:x/bridge valve:closed". The
        // valve's source is not part of the text, so a row may change it and still match.
        std::string s = "sum:";
        for (const auto& p : sum->Parameters())
            s += p->Name() + ",";
        s += " product:";
        for (const auto& p : product->Parameters())
            s += p->Name() + ",";
        s += " bridge:" + (bridge->Source() ? bridge->Source()->Name() : "-");
        s += " min:" + min->A()->Name() + "/" + min->B()->Name();
        s += valve.IsOpen() ? " valve:open" : " valve:closed";
        return s;
    }
};

/// One link to try; it returns the console line its refusal must write.
struct CycleRow
{
    const char* label;
    std::function<std::string(Graph&)> link;
};

// The order of the arguments matters: first the node that was to be read, then the node that was
// to read it. For a valve these are its source and its target.
std::string Refusal(const IParameter& input, const IParameter& reader)
{
    return engine::Format(ParameterGraph::CycleMessage, input.Description(), reader.Description());
}

TEST_F(CycleRefusalTest, ALinkThatWouldCloseACycleIsRefusedAndChangesNothing)
{
    const std::vector<CycleRow> rows = {
        {"an evaluator input downstream of the evaluator",
         [](Graph& g)
         {
             g.sum->AddParameter(g.product);
             return Refusal(*g.product, *g.sum);
         }},
        {"an evaluator as its own input",
         [](Graph& g)
         {
             g.sum->AddParameter(g.sum);
             return Refusal(*g.sum, *g.sum);
         }},
        {"an evaluator input reached through a bridge and a two-parameter node",
         [](Graph& g)
         {
             // The way back to sum runs from min over bridge and product, so the search has to
             // follow each of these node kinds.
             g.sum->AddParameter(g.min);
             return Refusal(*g.min, *g.sum);
         }},
        {"a bridge source downstream of the bridge",
         [](Graph& g)
         {
             g.bridge->SetSource(g.min);
             return Refusal(*g.min, *g.bridge);
         }},
        {"a bridge as its own source",
         [](Graph& g)
         {
             g.bridge->SetSource(g.bridge);
             return Refusal(*g.bridge, *g.bridge);
         }},
        {"an A downstream of the evaluator",
         [](Graph& g)
         {
             // This node reads min, so taking it as min's A would close the loop with a node that
             // was not in the graph before.
             auto after = std::make_shared<SumEvaluator>("after");
             after->AddParameter(g.min);
             g.min->SetA(after);
             return Refusal(*after, *g.min);
         }},
        {"a B that is the evaluator itself",
         [](Graph& g)
         {
             g.min->SetB(g.min);
             return Refusal(*g.min, *g.min);
         }},
        {"a valve whose source already depends on its target",
         [](Graph& g)
         {
             // Product reads sum, which reads x, so feeding x from product would close a loop.
             // Both calls together write one line, and the valve must end up closed.
             g.valve.SetSource(g.product);
             g.valve.Release();
             return Refusal(*g.product, *g.x);
         }},
        {"an input fed by an open valve from the evaluator",
         [](Graph& g)
         {
             // Fed is a plain parameter without inputs; it depends on sum only through the open
             // valve, which has to stay alive while the add is tried.
             auto fed = Param("fed", 0);
             ParameterValve out(g.sum, fed);
             out.Release();
             g.sum->AddParameter(fed);
             return Refusal(*fed, *g.sum);
         }},
    };
    for (const CycleRow& row : rows)
    {
        SCOPED_TRACE(row.label);
        // Opened before the graph is built, so a refusal during the normal wiring would also show
        // up as an extra line.
        engine::ConsoleCapture capture;
        Graph g;
        const std::string before = g.Shape();
        const std::string expected = row.link(g);
        EXPECT_EQ(capture.Texts(engine::LogLevel::Error), std::vector<std::string>{expected});
        EXPECT_EQ(g.Shape(), before);

        // Still acyclic: a change passes through once and ends.
        int heard = 0;
        const auto token = g.min->Changed().Subscribe([&](IParameter&) { ++heard; });
        // Sum and product each pass on their one input, so min compares 3 with 3.
        g.x->SetValue(3);
        EXPECT_EQ(heard, 2) << "min hears x as A and through the bridge as B";
        EXPECT_DOUBLE_EQ(g.min->Value(), 3);
        g.min->Changed().Unsubscribe(token);
    }
}

TEST_F(CycleRefusalTest, OpenValvesCountAsLinksBothWays)
{
    auto a = Param("a", 1);
    auto b = Param("b", 2);
    ParameterValve there(a, b);
    ParameterValve back(b, a);
    there.Release();
    // The first valve already feeds b from a, so opening the way back would make a depend on
    // itself; it stays closed and writes the error.
    back.Release();
    EXPECT_FALSE(back.IsOpen());
    EXPECT_EQ(Errors(), (std::vector<std::string>{Refusal(*b, *a)}));
    a->SetValue(5);
    EXPECT_DOUBLE_EQ(b->Value(), 5);

    there.Block(0);
    // The same call that was refused above now succeeds, and a goes from 5 to 0, the number given
    // to Block.
    back.Release();
    EXPECT_TRUE(back.IsOpen()) << "once the first valve closed, the way back is free";
    EXPECT_DOUBLE_EQ(a->Value(), 0);
}
} // namespace
