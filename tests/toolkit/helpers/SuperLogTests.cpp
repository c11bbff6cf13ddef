/*
 * Checks how a log line is put together from prefix, colour and message, and where it is sent.
 * Without a custom action the text reaches the console as an Info line; with one, only that action
 * receives it.
 */
#include "toolkit/helpers/SuperLog.h"

#include "engine/core/Console.h"

#include <gtest/gtest.h>

#include <optional>

using TamselExtra::SuperLog;

TEST(HelpersSuperLog, PrefixAndColour)
{
    // A colour wraps the prefix in a tag and adds ": " inside it; without a colour the prefix is
    // joined on directly, as in "Rawhello". Alpha is left out, so the tag has six hex digits.
    const struct
    {
        const char* prefix;
        std::optional<engine::Color> colour;
        const char* expected;
    } rows[] = {
        {"", std::nullopt, "hello"},
        {"", engine::Color::Red(), "hello"},
        {"Ping", engine::Color::Yellow(), "<color=#FFEB04>Ping: </color>hello"},
        {"GAME", engine::Color::Red(), "<color=#FF0000>GAME: </color>hello"},
        {"Raw", std::nullopt, "Rawhello"},
        {"Half", engine::Color(1, 1, 1, 0), "<color=#FFFFFF>Half: </color>hello"},
    };
    for (const auto& row : rows)
    {
        // A new capture per row keeps the lines of earlier rows out of the comparison.
        engine::ConsoleCapture capture;
        SuperLog::Log("hello", nullptr, row.prefix, row.colour);
        EXPECT_EQ(capture.Texts(engine::LogLevel::Info), std::vector<std::string>{row.expected})
            << row.prefix;
    }
}

TEST(HelpersSuperLog, CustomLogActionReceivesTextAndContext)
{
    engine::ConsoleCapture capture;
    std::string received;
    // Starts as a non-null marker that is never dereferenced, so finding null afterwards proves
    // that the action set it.
    const engine::Object* receivedContext = reinterpret_cast<const engine::Object*>(1);
    SuperLog::Log("x", nullptr, "P", std::nullopt,
                  [&](const std::string& text, const engine::Object* context)
                  {
                      received = text;
                      receivedContext = context;
                  });
    EXPECT_EQ(received, "Px");
    EXPECT_EQ(receivedContext, nullptr);
    EXPECT_TRUE(capture.Texts().empty());
}
