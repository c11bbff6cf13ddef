#include "toolkit/helpers/ExpressionValue.h"

#include "engine/core/Text.h"

#include <muParser.h>

#include <cmath>
#include <limits>

namespace TamselExtra
{

float ExpressionValue::GetValue(std::string_view exp, float x)
{
    if (exp.empty())
        return 0.0f;
    try
    {
        // A negative number goes in parentheses, so that x^2 squares the number and 2-x subtracts it.
        const std::string value = std::signbit(x) && !std::isnan(x) && x != 0.0f
                                      ? "(" + engine::ToText(x) + ")"
                                      : engine::ToText(x);
        std::string text;
        text.reserve(exp.size() + 8);
        for (char c : exp)
        {
            if (c == 'x')
                text += value;
            else
                text += c;
        }
        mu::Parser parser;
        // The float's own texts for the non-finite values must read back as numbers.
        parser.DefineConst("NaN", std::numeric_limits<double>::quiet_NaN());
        parser.DefineConst("Infinity", std::numeric_limits<double>::infinity());
        parser.SetExpr(text);
        return static_cast<float>(parser.Eval());
    }
    catch (...)
    {
        return 0.0f;
    }
}

} // namespace TamselExtra
