#pragma once

#include "economy/parameters/IParameter.h"

#include <string>
#include <vector>

namespace Velmar
{

class BaseParameters;

/// A declaration of one node of a parameter set: it creates the node and, once every node of the set
/// exists, wires it by name (DoPostProcess). A set lists its declarations in one static function; see
/// BaseParameters. Numbers given as float are widened to double, as a declaration always did.
class AbstractParameterAttribute
{
  public:
    static constexpr const char* FullName = "Velmar.AbstractParameterAttribute";
    /// Message of a missing input: {0} the declaration's class, {1} the wanted name, {2} the set's text.
    static constexpr const char* NotFoundMessage = "[{0}] Cannot find parameter {1} from {2}";

    explicit AbstractParameterAttribute(std::string name) : Name(std::move(name)) {}
    virtual ~AbstractParameterAttribute() = default;

    /// The node's name.
    std::string Name;

    /// The new node, or null.
    virtual ParameterPtr Create() const = 0;
    /// Wires the node created by this declaration; does nothing here.
    virtual void DoPostProcess(const ParameterPtr& node, BaseParameters& container) const;
    /// The full name of the declaration's class.
    virtual const char* ClassName() const { return FullName; }

    /// The set's node of that name; throws ParameterNotFoundError (NotFoundMessage) when there is none.
    ParameterPtr TryGet(const BaseParameters& container, const std::string& name) const;
};

/// A settable Parameter.
class ParameterAttribute : public AbstractParameterAttribute
{
  public:
    static constexpr const char* FullName = "Velmar.ParameterAttribute";
    ParameterAttribute(std::string name, float value)
        : AbstractParameterAttribute(std::move(name)), Value(value)
    {
    }
    ParameterPtr Create() const override;
    const char* ClassName() const override { return FullName; }
    double Value;
};

/// A ConstantParameter.
class ConstantParameterAttribute : public ParameterAttribute
{
  public:
    static constexpr const char* FullName = "Velmar.ConstantParameterAttribute";
    using ParameterAttribute::ParameterAttribute;
    ParameterPtr Create() const override;
    const char* ClassName() const override { return FullName; }
};

/// A BoundParameter; the larger of the two numbers is kept as MaxValue.
class BoundParameterAttribute : public AbstractParameterAttribute
{
  public:
    static constexpr const char* FullName = "Velmar.BoundParameterAttribute";
    BoundParameterAttribute(std::string name, float minValue, float maxValue);
    ParameterPtr Create() const override;
    const char* ClassName() const override { return FullName; }
    double MinValue() const { return m_minValue; }
    double MaxValue() const { return m_maxValue; }

  private:
    double m_minValue;
    double m_maxValue;
};

/// A BridgeParameter (default value 0) whose source is the set's node named Source.
class BridgeParameterAttribute : public AbstractParameterAttribute
{
  public:
    static constexpr const char* FullName = "Velmar.BridgeParameterAttribute";
    BridgeParameterAttribute(std::string name, std::string source)
        : AbstractParameterAttribute(std::move(name)), Source(std::move(source))
    {
    }
    ParameterPtr Create() const override;
    void DoPostProcess(const ParameterPtr& node, BaseParameters& container) const override;
    const char* ClassName() const override { return FullName; }
    std::string Source;
};

/// A ClampedParameter over the set's node named Source.
class ClampedParameterAttribute : public BridgeParameterAttribute
{
  public:
    static constexpr const char* FullName = "Velmar.ClampedParameterAttribute";
    ClampedParameterAttribute(std::string name, std::string source, double min, double max)
        : BridgeParameterAttribute(std::move(name), std::move(source)), Min(min), Max(max)
    {
    }
    ParameterPtr Create() const override;
    const char* ClassName() const override { return FullName; }
    double Min;
    double Max;
};

/// Base of the list-evaluator declarations: wiring adds the set's nodes of the listed names, in order.
class BaseEvaluatorAttribute : public AbstractParameterAttribute
{
  public:
    static constexpr const char* FullName = "Velmar.BaseEvaluatorAttribute";
    BaseEvaluatorAttribute(std::string name, std::vector<std::string> parameters)
        : AbstractParameterAttribute(std::move(name)), m_parameters(std::move(parameters))
    {
    }
    void DoPostProcess(const ParameterPtr& node, BaseParameters& container) const override;
    const char* ClassName() const override { return FullName; }
    /// The input names, copied when the declaration was made.
    const std::vector<std::string>& Parameters() const { return m_parameters; }

  private:
    std::vector<std::string> m_parameters;
};

/// Declares a list-evaluator declaration kind.
#define VELMAR_EVALUATOR_ATTRIBUTE(Kind, Text)                                                               \
    class Kind : public BaseEvaluatorAttribute                                                               \
    {                                                                                                        \
      public:                                                                                                \
        static constexpr const char* FullName = Text;                                                        \
        using BaseEvaluatorAttribute::BaseEvaluatorAttribute;                                                \
        ParameterPtr Create() const override;                                                                \
        const char* ClassName() const override { return FullName; }                                          \
    };

/// A SumEvaluator.
VELMAR_EVALUATOR_ATTRIBUTE(SumAttribute, "Velmar.SumAttribute")
/// A ProductEvaluator.
VELMAR_EVALUATOR_ATTRIBUTE(ProductAttribute, "Velmar.ProductAttribute")
/// An AdaptProductEvaluator.
VELMAR_EVALUATOR_ATTRIBUTE(AdaptProductAttribute, "Velmar.AdaptProductAttribute")
#undef VELMAR_EVALUATOR_ATTRIBUTE

/// A OneSumEvaluator whose constant is Value (1 when none is given).
class OneSumAttribute : public BaseEvaluatorAttribute
{
  public:
    static constexpr const char* FullName = "Velmar.OneSumAttribute";
    OneSumAttribute(std::string name, std::vector<std::string> parameters)
        : BaseEvaluatorAttribute(std::move(name), std::move(parameters))
    {
    }
    OneSumAttribute(std::string name, float value, std::vector<std::string> parameters)
        : BaseEvaluatorAttribute(std::move(name), std::move(parameters)), Value(value)
    {
    }
    ParameterPtr Create() const override;
    const char* ClassName() const override { return FullName; }
    double Value = 1;
};

/// Base of the two-parameter declarations: wiring sets A to the set's node named A, then B.
class TwoParamsAttribute : public AbstractParameterAttribute
{
  public:
    static constexpr const char* FullName = "Velmar.TwoParamsAttribute";
    TwoParamsAttribute(std::string name, std::string a, std::string b)
        : AbstractParameterAttribute(std::move(name)), A(std::move(a)), B(std::move(b))
    {
    }
    void DoPostProcess(const ParameterPtr& node, BaseParameters& container) const override;
    const char* ClassName() const override { return FullName; }
    std::string A;
    std::string B;
};

/// Declares a two-parameter declaration kind. Its node starts with two zero nodes named "A" and "B"
/// (the evaluator's own default), which the wiring replaces at once.
#define VELMAR_TWO_PARAMS_ATTRIBUTE(Kind, Text)                                                              \
    class Kind : public TwoParamsAttribute                                                                   \
    {                                                                                                        \
      public:                                                                                                \
        static constexpr const char* FullName = Text;                                                        \
        using TwoParamsAttribute::TwoParamsAttribute;                                                        \
        ParameterPtr Create() const override;                                                                \
        const char* ClassName() const override { return FullName; }                                          \
    };

/// A MinEvaluator.
VELMAR_TWO_PARAMS_ATTRIBUTE(MinAttribute, "Velmar.MinAttribute")
/// A MaxEvaluator.
VELMAR_TWO_PARAMS_ATTRIBUTE(MaxAttribute, "Velmar.MaxAttribute")
/// A DivEvaluator.
VELMAR_TWO_PARAMS_ATTRIBUTE(DivAttribute, "Velmar.DivAttribute")
/// A SubtractEvaluator.
VELMAR_TWO_PARAMS_ATTRIBUTE(SubtractAttribute, "Velmar.SubtractAttribute")
/// A PowEvaluator.
VELMAR_TWO_PARAMS_ATTRIBUTE(PowAttribute, "Velmar.PowAttribute")
#undef VELMAR_TWO_PARAMS_ATTRIBUTE

} // namespace Velmar
