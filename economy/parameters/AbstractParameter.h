#pragma once

#include "economy/parameters/IParameter.h"

#include <string>

namespace Velmar
{

/// Base of the stored nodes: a value, a name and the change event. Every write raises `Changed`, also
/// when the value did not change.
class AbstractParameter : public IParameter
{
  public:
    static constexpr const char* FullName = "Velmar.AbstractParameter";

    ChangedEvent& Changed() override { return m_changed; }
    const std::string& Name() const override { return m_name; }
    void SetName(std::string name) override { m_name = std::move(name); }
    /// "{0} ({1})": the name and the full name of the class.
    std::string Description() const override;

  protected:
    AbstractParameter() = default;
    explicit AbstractParameter(double value) : value(value) {}
    explicit AbstractParameter(std::string name) : m_name(std::move(name)) {}
    AbstractParameter(std::string name, double value) : value(value), m_name(std::move(name)) {}

    /// Raises `Changed` with this node.
    void OnChanged() { m_changed.Raise(*this); }

    ChangedEvent m_changed;
    double value = 0;

  private:
    std::string m_name;
};

/// The plain settable number.
class Parameter : public AbstractParameter
{
  public:
    static constexpr const char* FullName = "Velmar.Parameter";

    Parameter(std::string name, double value) : AbstractParameter(std::move(name), value) {}

    double Value() const override { return value; }
    /// Stores the value, then raises `Changed`.
    void SetValue(double v) override;
    const char* ClassName() const override { return FullName; }
};

/// A number kept inside [MinValue, MaxValue] on every write.
class BoundParameter : public AbstractParameter
{
  public:
    static constexpr const char* FullName = "Velmar.BoundParameter";

    /// 0 in [0, 1].
    BoundParameter() = default;
    /// Bounds minValue and the larger of the two; the value starts at minValue (no event).
    BoundParameter(std::string name, double minValue, double maxValue);

    double Value() const override { return value; }
    /// Stores the value clamped to the bounds, then raises `Changed`.
    void SetValue(double v) override;
    const char* ClassName() const override { return FullName; }

    double MinValue() const { return minValue; }
    double MaxValue() const { return maxValue; }

    /// Below lo gives lo, else above hi gives hi, else the value (lo is tested first).
    static double Clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

  private:
    double minValue = 0;
    double maxValue = 1;
};

/// A number that refuses writes: the console error "Cannot change value of {0}" (the full class
/// name); the value stays, and `Changed` is raised all the same.
class ConstantParameter : public AbstractParameter
{
  public:
    static constexpr const char* FullName = "Velmar.ConstantParameter";
    static constexpr const char* WriteRefused = "Cannot change value of {0}";

    ConstantParameter(std::string name, double value) : AbstractParameter(std::move(name), value) {}
    explicit ConstantParameter(double value) : AbstractParameter(value) {}

    double Value() const override { return value; }
    void SetValue(double v) override;
    const char* ClassName() const override { return FullName; }
};

} // namespace Velmar
