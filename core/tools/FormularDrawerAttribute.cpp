/*
 * Splits a formula text into tokens with a one-pass state machine. The constructor runs Tokenize
 * while initializing, so a malformed formula throws before an object exists. Both helper checks
 * read the StopTokens list, which keeps finding the start of a stop token in step with matching it
 * whole.
 */
#include "core/tools/FormularDrawerAttribute.h"

#include <utility>

const std::vector<std::string>& FormularDrawerAttribute::StopTokens()
{
    static const std::vector<std::string> tokens = {"[F]"};
    return tokens;
}

bool FormularDrawerAttribute::IsVariableChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '[' ||
           c == ']' || c == '_';
}

namespace
{
bool StartsStopToken(char c)
{
    for (const std::string& token : FormularDrawerAttribute::StopTokens())
        if (!token.empty() && token.front() == c)
            return true;
    return false;
}

bool IsStopToken(const std::string& text)
{
    for (const std::string& token : FormularDrawerAttribute::StopTokens())
        if (token == text)
            return true;
    return false;
}
} // namespace

// Variable characters that directly follow a stop token stay in its token: "2*[F]x+1" gives "2*",
// "[F]x" and "+1".
std::vector<std::string> FormularDrawerAttribute::Tokenize(std::string_view formula)
{
    std::vector<std::string> tokens;
    std::string buffer;
    // State 0 awaits the first character, 1 is inside a stop token not yet complete, 2 follows a
    // complete one, and 3 collects ordinary text.
    int state = 0;
    for (const char c : formula)
    {
        switch (state)
        {
        case 0:
            buffer += c;
            state = StartsStopToken(c) ? 1 : 3;
            break;
        case 1:
            if (!IsVariableChar(c))
                throw TokenError(std::string("Invalid char ") + c);
            buffer += c;
            state = IsStopToken(buffer) ? 2 : 1;
            break;
        case 2:
            if (IsVariableChar(c))
                buffer += c;
            else
            {
                tokens.push_back(std::move(buffer));
                // The moved-from buffer is given a new value at once, so its unspecified content
                // is not read.
                buffer = std::string(1, c);
                state = 3;
            }
            break;
        default:
            if (StartsStopToken(c))
            {
                tokens.push_back(std::move(buffer));
                buffer = std::string(1, c);
                state = 1;
            }
            else
                buffer += c;
            break;
        }
    }
    // The last token has no following character to end it, so it is pushed here; an empty formula
    // yields no tokens.
    if (!buffer.empty())
        tokens.push_back(std::move(buffer));
    return tokens;
}

FormularDrawerAttribute::FormularDrawerAttribute(std::string parentType_, std::string label_,
                                                 std::string_view formula, bool lineBreak_, int indent_,
                                                 float fixedWidth_)
    : parentType(std::move(parentType_)), label(std::move(label_)), lineBreak(lineBreak_), indent(indent_),
      fixedWidth(fixedWidth_), tokens(Tokenize(formula))
{
}
