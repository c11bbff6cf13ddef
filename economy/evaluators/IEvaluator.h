#pragma once

namespace Velmar
{

/// A node whose value is computed.
class IEvaluator
{
  public:
    virtual ~IEvaluator() = default;
    /// The computed value.
    virtual double Evaluate() const = 0;
};

} // namespace Velmar
