/*
 * Passes another node's value and change notices along without keeping a copy of the number.
 * SetSource is the one place where the source is exchanged, and the constructor goes through it
 * too; the destructor ends the subscription. The clamped kind limits what is read and hands writes
 * to the source, whose own event then brings the notice back.
 */
#include "economy/parameters/BridgeParameter.h"

#include "core/format/UnitFormatter.h"
#include "economy/parameters/AbstractParameter.h"
#include "economy/parameters/ParameterErrors.h"
#include "economy/parameters/ParameterGraph.h"

#include <stdexcept>

namespace Velmar
{

BridgeParameter::BridgeParameter(std::string name, ParameterPtr source, double defaultValue)
    : defaultValue(defaultValue), m_name(std::move(name))
{
    SetSource(std::move(source));
}

BridgeParameter::~BridgeParameter()
{
    if (m_source)
        m_source->Changed().Unsubscribe(this, 0);
}

double BridgeParameter::Value() const
{
    return m_source ? m_source->Value() : defaultValue;
}

void BridgeParameter::SetValue(double)
{
    throw NotImplementedError();
}

std::string BridgeParameter::SourceName() const
{
    return m_source ? m_source->Name() : std::string();
}

std::string BridgeParameter::Description() const
{
    return engine::Format("{0} ({1}, source={2})", Name(), ClassName(), SourceName());
}

void BridgeParameter::Upstream(std::vector<const IParameter*>& out) const
{
    if (m_source)
        out.push_back(m_source.get());
}

void BridgeParameter::SetSource(ParameterPtr source)
{
    // Checked before the old source is unsubscribed, so a refusal leaves the existing link
    // working.
    if (source && !ParameterGraph::CanLink(*source, *this))
        return;
    if (m_source)
        m_source->Changed().Unsubscribe(this, 0);
    m_source = std::move(source);
    if (m_source)
        m_source->Changed().Subscribe(this, 0, m_lifetime, [this](IParameter&) { m_changed.Raise(*this); });
}

ClampedParameter::ClampedParameter(std::string name, ParameterPtr source, double min, double max)
    : BridgeParameter(std::move(name), std::move(source), 0), Min(min), Max(max)
{
}

double ClampedParameter::Value() const
{
    // The call is qualified because a plain Value() would enter this override again without end.
    // With Min 5 and Max 2, a source at 3 reads as 5 and one at 8 reads as 2.
    return BoundParameter::Clamp(BridgeParameter::Value(), Min, Max);
}

void ClampedParameter::SetValue(double v)
{
    if (!Source())
        throw std::logic_error(engine::Format("{0} has no source to write", Description()));
    // With bounds 0 and 10, writing 15 leaves 15 in a plain Parameter source, while this node
    // reads 10.
    Source()->SetValue(v);
}

std::string ClampedParameter::Description() const
{
    return engine::Format("{0} ({1}, source={2}, min={3}, max={4})", Name(), ClassName(), SourceName(),
                          UnitFormatter::ToString(Min, UnitFormatter::DefaultFormat),
                          UnitFormatter::ToString(Max, UnitFormatter::DefaultFormat));
}

} // namespace Velmar
