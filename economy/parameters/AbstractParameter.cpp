/*
 * The settable nodes store the number first and raise the event second, so listeners that read the
 * node see the new value.
 */
#include "economy/parameters/AbstractParameter.h"

#include "engine/core/Console.h"

#include <algorithm>

namespace Velmar
{

std::string AbstractParameter::Description() const
{
    return engine::Format("{0} ({1})", Name(), ClassName());
}

void Parameter::SetValue(double v)
{
    value = v;
    OnChanged();
}

// Reversed bounds collapse to one point: (5, 2) gives [5, 5], and the value starts at 5.
BoundParameter::BoundParameter(std::string name, double minValue, double maxValue)
    : AbstractParameter(std::move(name), minValue), minValue(minValue), maxValue(std::max(minValue, maxValue))
{
}

void BoundParameter::SetValue(double v)
{
    value = Clamp(v, minValue, maxValue);
    OnChanged();
}

void ConstantParameter::SetValue(double)
{
    engine::Console::LogError(engine::Format(WriteRefused, FullName));
    OnChanged();
}

} // namespace Velmar
