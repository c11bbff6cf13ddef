/*
 * Feeds a source's value into a target through a subscription that can be switched on and off.
 * m_linked marks the open state, and Link and Unlink keep it in step with the subscription and the
 * OpenValves registry, which lets the cycle check follow valve links as well.
 */
#include "economy/parameters/ParameterValve.h"

#include "economy/parameters/ParameterGraph.h"

#include <algorithm>
#include <stdexcept>

namespace Velmar
{

ParameterValve::ParameterValve(ParameterPtr source, ParameterPtr target)
    : m_source(std::move(source)), m_target(std::move(target))
{
}

ParameterValve::~ParameterValve()
{
    // Also takes this valve out of OpenValves, which holds bare pointers.
    Unlink();
}

std::vector<const ParameterValve*>& ParameterValve::OpenValves()
{
    static std::vector<const ParameterValve*> open;
    return open;
}

void ParameterValve::OpenSourcesOf(const IParameter& target, std::vector<const IParameter*>& out)
{
    for (const ParameterValve* valve : OpenValves())
        if (valve->m_target.get() == &target)
            out.push_back(valve->m_linked);
}

void ParameterValve::RequireEnds() const
{
    if (!m_source || !m_target)
        throw std::logic_error("ParameterValve needs a source and a target");
}

bool ParameterValve::Link()
{
    if (!m_source || !m_target || !ParameterGraph::CanLink(*m_source, *m_target))
        return false;
    m_source->Changed().Subscribe(this, 0, m_lifetime, [this](IParameter&) { Copy(); });
    m_linked = m_source.get();
    OpenValves().push_back(this);
    return true;
}

void ParameterValve::Unlink()
{
    if (!m_linked)
        return;
    // The linked source is still held: m_source changes only through SetSource, which unlinks first.
    m_linked->Changed().Unsubscribe(this, 0);
    m_linked = nullptr;
    auto& open = OpenValves();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
}

void ParameterValve::Copy()
{
    m_target->SetValue(m_source->Value());
}

void ParameterValve::SetSource(ParameterPtr source)
{
    // The state is read first because Unlink clears m_linked, and unlinking comes before the
    // assignment because m_source may hold the last reference to the node m_linked points at.
    const bool open = IsOpen();
    Unlink();
    m_source = std::move(source);
    if (open)
        Link();
}

void ParameterValve::SetTarget(ParameterPtr target)
{
    const bool open = IsOpen();
    Unlink();
    m_target = std::move(target);
    if (open)
        Link();
}

void ParameterValve::Release()
{
    RequireEnds();
    // An open valve passed this check when it opened, and every later link counted it, so a refusal
    // here finds it closed.
    Unlink();
    if (!Link())
        return;
    Copy();
}

void ParameterValve::Block(double lastDrop)
{
    RequireEnds();
    // Closing first keeps a later change of the source from overwriting lastDrop.
    Unlink();
    m_target->SetValue(lastDrop);
}

} // namespace Velmar
