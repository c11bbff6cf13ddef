/*
 * Builds one line from an optional prefix and the message, then hands it to the caller's action or
 * to the engine console. The context object reaches the action only; the console gets just the
 * text.
 */
#include "toolkit/helpers/SuperLog.h"

#include "engine/core/Console.h"

namespace TamselExtra
{

namespace
{

std::string Compose(std::string_view s, std::string_view prefix, std::optional<engine::Color> prefixColor)
{
    std::string text;
    if (!prefix.empty())
    {
        if (prefixColor)
            text =
                "<color=#" + engine::ToHtmlStringRGB(*prefixColor) + ">" + std::string(prefix) + ": </color>";
        else
            text = std::string(prefix);
    }
    // The ": " separator belongs to the coloured form; an uncoloured prefix is joined to the
    // message exactly as given.
    text += s;
    return text;
}

} // namespace

void SuperLog::Log(std::string_view s, const engine::Object* context, std::string_view prefix,
                   std::optional<engine::Color> prefixColor, const LogAction& logAction)
{
    const std::string text = Compose(s, prefix, prefixColor);
    if (logAction)
        logAction(text, context);
    else
        engine::Console::Log(text);
}

} // namespace TamselExtra
