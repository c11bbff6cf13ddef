/*
 * Checks how commands report completion, alone and grouped into sequences and parallel groups.
 * CommandScript builds members that write to a shared log when they run and that complete either
 * at once or when the test calls Finish. Because group completions go to the same log, one
 * comparison shows both what happened and in which order. The groups are run with both kinds of
 * member, since a member that completes inside Execute calls back into its group before that
 * Execute has returned.
 */
#include "core/commands/ActionCommand.h"
#include "core/commands/CommandsInstaller.h"
#include "core/commands/CustomMacroCommandsFactory.h"
#include "core/commands/ParallelCommand.h"
#include "core/commands/SequenceCommand.h"
#include "engine/core/Console.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using Quenda::Core::Commands::AbstractCommand;
using Quenda::Core::Commands::ICommand;
using Quenda::Core::Commands::MacroCommand;
using Quenda::Core::Commands::MacroCommandType;
using Quenda::Core::Commands::ParallelCommand;
using Quenda::Core::Commands::SequenceCommand;
using Quenda::Core::Commands::custom::ActionCommand;

namespace
{
/// Members that record when they run and complete as their script says.
class CommandScript
{
  public:
    /// A member that completes at once with `result`.
    std::shared_ptr<ActionCommand> Immediate(const std::string& name, bool result)
    {
        // The action captures `this`, so the script has to outlive the commands it makes. The
        // tests declare it before them for that reason.
        return std::make_shared<ActionCommand>(
            [this, name, result](ActionCommand::Done done)
            {
                log.push_back("run " + name);
                // Runs the completion before the member's Execute returns, which makes a group
                // handle the result while still inside its own Execute.
                done(result);
            });
    }
    /// A member that completes when Finish(name, result) is called.
    std::shared_ptr<ActionCommand> Deferred(const std::string& name)
    {
        return std::make_shared<ActionCommand>(
            [this, name](ActionCommand::Done done)
            {
                log.push_back("run " + name);
                // Stored by name, so running a second member of the same name would replace the
                // first one's callback.
                pending[name] = std::move(done);
            });
    }
    // `at` throws if the member has not run yet, so finishing too early fails the test. The entry
    // is kept afterwards.
    void Finish(const std::string& name, bool result) { pending.at(name)(result); }

    void Watch(ICommand& command, const std::string& name)
    {
        // Writes into the same log as the members, so a completion raised too early shows up ahead
        // of the later "run" lines.
        command.AddCompleted([this, name](ICommand&, bool result)
                             { log.push_back(name + (result ? " completed true" : " completed false")); });
    }

    std::vector<std::string> log;
    std::map<std::string, ActionCommand::Done> pending;
};

TEST(SequenceCommandTest, StopsAtTheFirstFailureAndNamesTheFailedMember)
{
    engine::ConsoleCapture log;
    CommandScript script;
    auto sequence = std::make_shared<SequenceCommand>();
    sequence->Add(script.Immediate("A", true));
    sequence->Add(script.Deferred("B"));
    sequence->Add(script.Immediate("C", true));
    script.Watch(*sequence, "sequence");

    sequence->Execute();
    // A has completed inside Execute, but B is still holding its callback, so Execute returns with
    // the sequence halfway.
    EXPECT_FALSE(sequence->IsCompleted());
    script.Finish("B", false);

    // "run C" is missing because B's failure ends the sequence before the next member starts.
    EXPECT_EQ(script.log, (std::vector<std::string>{"run A", "run B", "sequence completed false"}));
    // Completed means ended, not succeeded: it is true after a failure too.
    EXPECT_TRUE(sequence->IsCompleted());
    // The message identifies the failed member by its type; "B" is known to the script alone.
    EXPECT_EQ(
        log.Texts(engine::LogLevel::Error),
        std::vector<std::string>{
            "Error on execute command Quenda.Core.Commands.custom.ActionCommand. Sequence command failed."});
}

TEST(SequenceCommandTest, MembersCompletingInsideExecuteRunWithinTheSameCall)
{
    CommandScript script;
    auto sequence = std::make_shared<SequenceCommand>();
    sequence->Add(script.Immediate("A", true));
    sequence->Add(script.Immediate("B", true));
    script.Watch(*sequence, "sequence");
    sequence->Execute();
    EXPECT_EQ(script.log, (std::vector<std::string>{"run A", "run B", "sequence completed true"}));
}

struct EmptyCase
{
    const char* name;
    // A factory and not a ready-made command, so that each test builds its own group when it runs
    // and shares no state through the parameter list.
    std::function<std::shared_ptr<MacroCommand>()> make;
};

class EmptyMacroTest : public ::testing::TestWithParam<EmptyCase>
{
};

TEST_P(EmptyMacroTest, CompletesWithTrueInsideExecute)
{
    CommandScript script;
    auto command = GetParam().make();
    script.Watch(*command, "group");
    command->Execute();
    // With no members there is nobody to call back later, so the completion has to come from
    // Execute itself.
    EXPECT_EQ(script.log, std::vector<std::string>{"group completed true"});
    EXPECT_TRUE(command->IsCompleted());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EmptyMacroTest,
    ::testing::Values(EmptyCase{"Sequence", [] { return std::make_shared<SequenceCommand>(); }},
                      EmptyCase{"Parallel", [] { return std::make_shared<ParallelCommand>(); }}),
    [](const ::testing::TestParamInfo<EmptyCase>& info) { return std::string(info.param.name); });

struct ParallelCase
{
    const char* name;
    std::vector<std::pair<std::string, bool>> finishes; // member and result, in finishing order
    // One entry for each time the group raises its completion, which may be more than once.
    std::vector<std::string> groupResults;
    size_t errorLines;
};

class ParallelCommandTest : public ::testing::TestWithParam<ParallelCase>
{
};

TEST_P(ParallelCommandTest, ReportsEachFailureAndSucceedsOnlyWhenAllSucceed)
{
    engine::ConsoleCapture log;
    CommandScript script;
    auto group = std::make_shared<ParallelCommand>();
    group->Add(script.Deferred("A"));
    group->Add(script.Deferred("B"));
    std::vector<std::string> results;
    group->AddCompleted([&](ICommand&, bool r) { results.push_back(r ? "true" : "false"); });

    group->Execute();
    // Both members have started while neither has finished, which sets this apart from a sequence.
    EXPECT_EQ(script.log, (std::vector<std::string>{"run A", "run B"}));
    for (const auto& [member, result] : GetParam().finishes)
        script.Finish(member, result);

    EXPECT_EQ(results, GetParam().groupResults);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), GetParam().errorLines);
    for (const std::string& line : log.Texts(engine::LogLevel::Error))
        EXPECT_EQ(
            line,
            "Error on execute command Quenda.Core.Commands.custom.ActionCommand. Parallel command failed.");
}

// In FailThenSuccess, A's failure reports false at once with one error line, and B's later success
// adds nothing. FailThenFail reports false twice, so a listener must be ready for repeated calls
// from one Execute. BothSucceed finishes B before A, showing that the finishing order need not
// follow the order of adding.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ParallelCommandTest,
    ::testing::Values(ParallelCase{"BothSucceed", {{"B", true}, {"A", true}}, {"true"}, 0},
                      ParallelCase{"FailThenSuccess", {{"A", false}, {"B", true}}, {"false"}, 1},
                      ParallelCase{"FailThenFail", {{"A", false}, {"B", false}}, {"false", "false"}, 2},
                      ParallelCase{"SuccessThenFail", {{"A", true}, {"B", false}}, {"false"}, 1}),
    [](const ::testing::TestParamInfo<ParallelCase>& info) { return std::string(info.param.name); });

TEST(ParallelCommandTest, MembersSucceedingInsideExecuteCompleteTheGroupInsideExecute)
{
    CommandScript script;
    auto group = std::make_shared<ParallelCommand>();
    group->Add(script.Immediate("A", true));
    group->Add(script.Immediate("B", true));
    script.Watch(*group, "group");
    group->Execute();
    // A succeeds before B has even started. The group must therefore measure successes against all
    // its members; counting those started so far would complete it after "run A".
    EXPECT_EQ(script.log, (std::vector<std::string>{"run A", "run B", "group completed true"}));
}

TEST(ActionCommandTest, DoneTwiceRaisesCompletedTwiceAndNoActionNeverCompletes)
{
    ActionCommand::Done kept;
    // The callback is copied out of the action so that it can be called after Execute has
    // returned.
    auto twice = ActionCommand::Factory().Create([&](ActionCommand::Done done) { kept = done; });
    int completions = 0;
    twice->AddCompleted([&](ICommand&, bool) { ++completions; });
    twice->Execute();
    kept(true);
    kept(true);
    // A command does not guard against repeated completion: each call of the callback reaches the
    // listeners.
    EXPECT_EQ(completions, 2);

    auto empty = ActionCommand::Factory().Create(nullptr);
    // With a null action there is nothing to call the callback, so Execute returns and the command
    // stays uncompleted.
    empty->Execute();
    EXPECT_FALSE(empty->IsCompleted());
}

TEST(ActionCommandTest, AnUnsubscribedHandlerIsNotCalled)
{
    auto command = std::make_shared<ActionCommand>([](ActionCommand::Done done) { done(true); });
    int calls = 0;
    const int id = command->AddCompleted([&](ICommand&, bool) { ++calls; });
    // Removal works by the id that AddCompleted returned, so a caller who wants to unsubscribe has
    // to keep it.
    command->RemoveCompleted(id);
    command->Execute();
    EXPECT_EQ(calls, 0);
    // The completed state is set whether or not anyone is listening.
    EXPECT_TRUE(command->IsCompleted());
}

TEST(MacroCommandsFactoryTest, CreatesTheKindAskedForAndNothingForAnUnknownValue)
{
    const auto factory = CommandsInstaller::Project().MacroCommandsFactory();
    ASSERT_NE(factory, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<SequenceCommand>(factory->Create(MacroCommandType::Sequence)),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ParallelCommand>(factory->Create(MacroCommandType::Parallel)),
              nullptr);
    // The cast makes a value outside the two kinds tested above. The factory answers null for it,
    // so callers with unchecked values must test the result.
    EXPECT_EQ(factory->Create(static_cast<MacroCommandType>(2)), nullptr);
}

} // namespace
