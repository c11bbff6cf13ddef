/*
 * Keeps a message that Clear starts afresh, Append extends, and Out extends and prints; Log prints
 * past it.
 */
#include "core/utils/Logify.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"

void Logify::RegisterFields(engine::TypeBuilder<Logify>& t)
{
    t.Field("clearFormat", &Logify::clearFormat);
    t.Field("separator", &Logify::separator);
    t.Method("Clear", &Logify::Clear);
    t.Method("Append", &Logify::Append);
    t.Method("Out", &Logify::Out);
    t.Method("Log", &Logify::Log);
}

void Logify::Clear(std::string data)
{
    msg = engine::Format(clearFormat, data);
}

void Logify::Append(std::string data)
{
    // The separator goes in even when msg is empty.
    msg = engine::Format("{0}{1}{2}", msg, separator, data);
}

void Logify::Out(std::string data)
{
    Append(std::move(data));
    // Printing keeps msg, so the next Out repeats the earlier text before its own.
    engine::Console::Log(msg);
}

void Logify::Log(std::string data)
{
    engine::Console::Log(data);
}
