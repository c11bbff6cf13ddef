#pragma once

#include "economy/parameters/IParameter.h"

#include <memory>
#include <string>

namespace Velmar
{

/// Base of the evaluators of exactly two inputs, A and B, computed on every read. A change of A or B
/// raises `Changed` with the evaluator as sender; swapping an input raises nothing. Reading while A or
/// B is missing throws std::logic_error. A write stores a number no kind reads: it has no visible
/// effect and raises nothing.
class TwoParamsEvaluator : public IParameter
{
  public:
    static constexpr const char* FullName = "Velmar.TwoParamsEvaluator";

    ~TwoParamsEvaluator() override;
    TwoParamsEvaluator(const TwoParamsEvaluator&) = delete;
    TwoParamsEvaluator& operator=(const TwoParamsEvaluator&) = delete;

    ChangedEvent& Changed() override { return m_changed; }
    double Value() const override;
    void SetValue(double v) override { stored = v; }
    const std::string& Name() const override { return m_name; }
    void SetName(std::string name) override { m_name = std::move(name); }
    /// "{0} ({1}, A={2}, B={3})": name, class and the names of A and B (empty when missing).
    std::string Description() const override;
    void Upstream(std::vector<const IParameter*>& out) const override;

    const ParameterPtr& A() const { return _a; }
    const ParameterPtr& B() const { return _b; }
    /// Moves the subscription to a new A (null for none); an input that reads this evaluator is
    /// refused with the cycle error line and the old one stays.
    void SetA(ParameterPtr a) { Swap(_a, std::move(a), 0); }
    /// As SetA, for B.
    void SetB(ParameterPtr b) { Swap(_b, std::move(b), 1); }

  protected:
    TwoParamsEvaluator(std::string name, ParameterPtr a, ParameterPtr b);
    /// A and B are two new Parameter nodes named "A" and "B" holding the numbers.
    TwoParamsEvaluator(std::string name, double a, double b);
    /// Two zero nodes named "A" and "B".
    explicit TwoParamsEvaluator(std::string name) : TwoParamsEvaluator(std::move(name), 0.0, 0.0) {}

    /// The result from the values of A and B.
    virtual double Compute(double a, double b) const = 0;

  private:
    void Swap(ParameterPtr& slot, ParameterPtr input, int index);
    void OnInputChanged();

    ChangedEvent m_changed;
    ParameterPtr _a;
    ParameterPtr _b;
    double stored = 0;
    std::string m_name;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

/// Declares a two-parameter kind with its three constructors.
#define VELMAR_TWO_PARAMS_KIND(Kind, Text)                                                                   \
    class Kind : public TwoParamsEvaluator                                                                   \
    {                                                                                                        \
      public:                                                                                                \
        static constexpr const char* FullName = Text;                                                        \
        Kind(std::string name, ParameterPtr a, ParameterPtr b)                                               \
            : TwoParamsEvaluator(std::move(name), std::move(a), std::move(b))                                \
        {                                                                                                    \
        }                                                                                                    \
        Kind(std::string name, double a, double b) : TwoParamsEvaluator(std::move(name), a, b) {}            \
        explicit Kind(std::string name = {}) : TwoParamsEvaluator(std::move(name)) {}                        \
        const char* ClassName() const override { return FullName; }                                          \
                                                                                                             \
      protected:                                                                                             \
        double Compute(double a, double b) const override;                                                   \
    };

/// The smaller of A and B.
VELMAR_TWO_PARAMS_KIND(MinEvaluator, "Velmar.MinEvaluator")
/// The larger of A and B.
VELMAR_TWO_PARAMS_KIND(MaxEvaluator, "Velmar.MaxEvaluator")
/// A divided by B (floating-point rules: 1 / 0 is infinity).
VELMAR_TWO_PARAMS_KIND(DivEvaluator, "Velmar.DivEvaluator")
/// A minus B.
VELMAR_TWO_PARAMS_KIND(SubtractEvaluator, "Velmar.SubtractEvaluator")
/// A raised to the power B.
VELMAR_TWO_PARAMS_KIND(PowEvaluator, "Velmar.PowEvaluator")

#undef VELMAR_TWO_PARAMS_KIND

} // namespace Velmar
