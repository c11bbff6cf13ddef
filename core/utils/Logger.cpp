/*
 * The one logging call with a body hands its text unchanged to the console.
 */
#include "core/utils/Logger.h"

#include "engine/core/Console.h"

void Logger::LogEvent(std::string_view text)
{
    engine::Console::Log(text);
}
