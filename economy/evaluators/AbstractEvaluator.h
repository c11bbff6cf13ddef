#pragma once

#include "economy/evaluators/IEvaluator.h"
#include "economy/parameters/AbstractParameter.h"
#include "economy/parameters/IParameter.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Velmar
{

/// Base of the list evaluators: any number of inputs, told at once when one changes, computed lazily.
///
/// An input's `Changed` marks the evaluator dirty and raises its own `Changed` at once (with the
/// evaluator as sender), so the notice runs downstream before the write returns; nothing is computed
/// until `Value` is read, which recomputes from the inputs in list order when dirty and returns the
/// stored result otherwise. Adding and removing inputs count as a change. Writes are refused with the
/// console error "Setting value for Evaluator is not allowed".
class AbstractEvaluator : public IEvaluator, public IParameter
{
  public:
    static constexpr const char* FullName = "Velmar.AbstractEvaluator";
    static constexpr const char* WriteRefused = "Setting value for Evaluator is not allowed";
    static constexpr const char* DuplicateInput = "[{0}] already contains {1}";
    static constexpr const char* MissingInput = "[{0}] cannot add a missing parameter";

    ~AbstractEvaluator() override;
    AbstractEvaluator(const AbstractEvaluator&) = delete;
    AbstractEvaluator& operator=(const AbstractEvaluator&) = delete;

    /// Hook for a set to call once it is wired; does nothing here.
    virtual void Wakeup() {}
    /// The cached result, recomputed first when dirty.
    double Evaluate() const override;

    ChangedEvent& Changed() override { return m_changed; }
    const std::string& Name() const override { return m_name; }
    void SetName(std::string name) override { m_name = std::move(name); }
    double Value() const override { return Evaluate(); }
    void SetValue(double v) override;
    /// "{0} ({1})": name and the full name of the class.
    std::string Description() const override;
    /// The description over the inputs; the Description unless the kind replaces it.
    virtual std::string LongDescription() const { return Description(); }
    void Upstream(std::vector<const IParameter*>& out) const override;

    /// Appends an input and counts it as a change. An input already in the list is refused with the
    /// console error "[{0}] already contains {1}"; one that reads this evaluator with the cycle error.
    void AddParameter(const ParameterPtr& input);
    /// Removes an input (when present) and counts it as a change, also for a node that was none.
    void RemoveParameter(const ParameterPtr& input);
    /// Removes every input, marks dirty and raises `Changed`.
    void RemoveAllParameters();
    /// Raises `Changed` with the given sender; the dirty flag stays.
    void TriggerChanged(IParameter& sender) { m_changed.Raise(sender); }

    /// The inputs in order.
    const std::vector<ParameterPtr>& Parameters() const { return parameters; }
    /// The inputs for iteration.
    std::span<const ParameterPtr> ParameterEnumerator() const { return parameters; }

  protected:
    explicit AbstractEvaluator(std::string name);

    /// The result from the inputs' values (read in list order).
    virtual double Compute() const = 0;
    /// "{prefix}" + the inputs' descriptions joined by "," + ")".
    std::string JoinedDescription(const char* prefix) const;

  private:
    void OnInputChanged();

    ChangedEvent m_changed;
    std::vector<ParameterPtr> parameters;
    mutable bool dirty = true;
    mutable double value = 0;
    std::string m_name;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

/// 0 plus every input.
class SumEvaluator : public AbstractEvaluator
{
  public:
    static constexpr const char* FullName = "Velmar.SumEvaluator";
    explicit SumEvaluator(std::string name = {}) : AbstractEvaluator(std::move(name)) {}
    const char* ClassName() const override { return FullName; }
    /// "SUM(" + the inputs' descriptions joined by "," + ")".
    std::string LongDescription() const override { return JoinedDescription("SUM("); }

  protected:
    double Compute() const override;
};

/// 1 times every input.
class ProductEvaluator : public AbstractEvaluator
{
  public:
    static constexpr const char* FullName = "Velmar.ProductEvaluator";
    explicit ProductEvaluator(std::string name = {}) : AbstractEvaluator(std::move(name)) {}
    const char* ClassName() const override { return FullName; }
    /// "Product(" + the inputs' descriptions joined by "," + ")".
    std::string LongDescription() const override { return JoinedDescription("Product("); }

  protected:
    double Compute() const override;
};

/// A product of boosts that adds their gains instead: 1 plus (value - 1) of every input above 1.
class AdaptProductEvaluator : public AbstractEvaluator
{
  public:
    static constexpr const char* FullName = "Velmar.AdaptProductEvaluator";
    explicit AdaptProductEvaluator(std::string name = {}) : AbstractEvaluator(std::move(name)) {}
    const char* ClassName() const override { return FullName; }
    /// Headed "SUM(" like the sum's, as it has always been written.
    std::string LongDescription() const override { return JoinedDescription("SUM("); }

  protected:
    double Compute() const override;
};

/// A sum whose first input is its own constant, a Parameter named "Constant" (1 unless given).
class OneSumEvaluator : public SumEvaluator
{
  public:
    static constexpr const char* FullName = "Velmar.OneSumEvaluator";
    static constexpr const char* ConstantName = "Constant";

    explicit OneSumEvaluator(std::string name = {});
    /// An unnamed one-sum whose constant starts at value.
    explicit OneSumEvaluator(double value);
    const char* ClassName() const override { return FullName; }

    double ConstValue() const { return m_constant->Value(); }
    /// Writes the constant, which counts as an input change.
    void SetConstValue(double v) { m_constant->SetValue(v); }

  private:
    std::shared_ptr<Parameter> m_constant;
};

} // namespace Velmar
