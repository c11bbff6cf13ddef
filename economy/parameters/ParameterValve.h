#pragma once

#include "economy/parameters/IParameter.h"

#include <memory>
#include <vector>

namespace Velmar
{

/// A switchable link that copies its source's value into its target.
///
/// Closed (initial, and after Block): nothing is subscribed and the target keeps what was last
/// written into it. Open (after Release): every `Changed` of the source copies the source's value
/// into the target. Release and Block need both a source and a target and throw std::logic_error
/// otherwise. Releasing when the source already reads the target is refused with the cycle error line
/// and the valve stays as it was. Changing Source or Target of an open valve moves its subscription
/// under the same check (refused: the valve closes) without copying; the valve unsubscribes when it
/// goes away.
class ParameterValve
{
  public:
    ParameterValve(ParameterPtr source, ParameterPtr target);
    ~ParameterValve();
    ParameterValve(const ParameterValve&) = delete;
    ParameterValve& operator=(const ParameterValve&) = delete;

    const ParameterPtr& Source() const { return m_source; }
    void SetSource(ParameterPtr source);
    const ParameterPtr& Target() const { return m_target; }
    void SetTarget(ParameterPtr target);

    /// Subscribes once (again), then copies at once: Target.Value = Source.Value.
    void Release();
    /// Unsubscribes, then writes lastDrop into the target.
    void Block(double lastDrop);
    /// True while open.
    bool IsOpen() const { return m_linked != nullptr; }

    /// Appends the sources of the open valves that feed `target` (the cycle check's walk).
    static void OpenSourcesOf(const IParameter& target, std::vector<const IParameter*>& out);

  private:
    void RequireEnds() const;
    /// Subscribes to the current source when the link closes no cycle; false when refused.
    bool Link();
    void Unlink();
    void Copy();

    ParameterPtr m_source;
    ParameterPtr m_target;
    /// The source the handler is subscribed to while open.
    IParameter* m_linked = nullptr;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);

    /// The open valves, for the cycle check (main thread only).
    static std::vector<const ParameterValve*>& OpenValves();
};

} // namespace Velmar
