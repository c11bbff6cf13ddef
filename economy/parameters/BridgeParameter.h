#pragma once

#include "economy/parameters/IParameter.h"

#include <memory>
#include <string>

namespace Velmar
{

/// A node that forwards another one, its source: it reads the source's value (its default value
/// without a source) and raises its own `Changed`, with itself as the sender, whenever the source
/// does. It is subscribed to exactly its current source. A plain bridge refuses writes with
/// NotImplementedError.
class BridgeParameter : public IParameter
{
  public:
    static constexpr const char* FullName = "Velmar.BridgeParameter";

    BridgeParameter(std::string name, ParameterPtr source, double defaultValue);
    ~BridgeParameter() override;
    BridgeParameter(const BridgeParameter&) = delete;
    BridgeParameter& operator=(const BridgeParameter&) = delete;

    ChangedEvent& Changed() override { return m_changed; }
    double Value() const override;
    /// Throws NotImplementedError; nothing is stored, nothing raised.
    void SetValue(double v) override;
    const std::string& Name() const override { return m_name; }
    void SetName(std::string name) override { m_name = std::move(name); }
    /// "{0} ({1}, source={2})": name, class, the source's name (empty without a source).
    std::string Description() const override;
    const char* ClassName() const override { return FullName; }
    void Upstream(std::vector<const IParameter*>& out) const override;

    /// The forwarded node, or null.
    const ParameterPtr& Source() const { return m_source; }
    /// Moves the subscription to a new source (null for none); raises nothing. A source that already
    /// reads this bridge is refused with the cycle error line and the old source stays.
    void SetSource(ParameterPtr source);

    double DefaultValue() const { return defaultValue; }

  protected:
    /// The name of the source, empty without one.
    std::string SourceName() const;

  private:
    ChangedEvent m_changed;
    ParameterPtr m_source;
    double defaultValue;
    std::string m_name;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

/// A bridge that reads its source clamped to [Min, Max] (Min tested first, no order enforced) and
/// forwards writes unclamped to the source; a write without a source throws std::logic_error.
class ClampedParameter : public BridgeParameter
{
  public:
    static constexpr const char* FullName = "Velmar.ClampedParameter";

    ClampedParameter(std::string name, ParameterPtr source, double min, double max);

    double Value() const override;
    void SetValue(double v) override;
    /// "{0} ({1}, source={2}, min={3}, max={4})", the bounds as number text.
    std::string Description() const override;
    const char* ClassName() const override { return FullName; }

    double Min = 0;
    double Max = 0;
};

} // namespace Velmar
