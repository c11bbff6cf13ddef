/*
 * Turns declarations into nodes in two phases, so that a node may refer to one declared after it.
 * Each Create makes a fresh node that carries the declaration's name and numbers but no inputs
 * from the set. DoPostProcess then looks the inputs up by name through TryGet and hands them to
 * the node, so it must run only once the container holds every node. The declarations themselves
 * stay unchanged, since both phases are const.
 */
#include "economy/declaring/AbstractParameterAttribute.h"

#include "economy/declaring/BaseParameters.h"
#include "economy/evaluators/AbstractEvaluator.h"
#include "economy/evaluators/TwoParamsEvaluator.h"
#include "economy/parameters/AbstractParameter.h"
#include "economy/parameters/BridgeParameter.h"
#include "economy/parameters/ParameterErrors.h"

#include <algorithm>

namespace Velmar
{

void AbstractParameterAttribute::DoPostProcess(const ParameterPtr&, BaseParameters&) const {}

ParameterPtr AbstractParameterAttribute::TryGet(const BaseParameters& container,
                                                const std::string& name) const
{
    if (ParameterPtr node = container[name])
        return node;
    // The exception leaves DoPostProcess as well, so inputs that come later in the same
    // declaration are not wired.
    throw ParameterNotFoundError(engine::Format(NotFoundMessage, ClassName(), name, container.ToString()));
}

ParameterPtr ParameterAttribute::Create() const
{
    return std::make_shared<Parameter>(Name, Value);
}

ParameterPtr ConstantParameterAttribute::Create() const
{
    return std::make_shared<ConstantParameter>(Name, Value);
}

// The minimum is kept as given and only the maximum is raised to it, so the range can't be
// inverted: (2, 5) stays 2 to 5, while (5, 2) becomes 5 to 5.
BoundParameterAttribute::BoundParameterAttribute(std::string name, float minValue, float maxValue)
    : AbstractParameterAttribute(std::move(name)), m_minValue(minValue),
      m_maxValue(std::max(static_cast<double>(minValue), static_cast<double>(maxValue)))
{
}

ParameterPtr BoundParameterAttribute::Create() const
{
    return std::make_shared<BoundParameter>(Name, m_minValue, m_maxValue);
}

ParameterPtr BridgeParameterAttribute::Create() const
{
    return std::make_shared<BridgeParameter>(Name, nullptr, 0);
}

void BridgeParameterAttribute::DoPostProcess(const ParameterPtr& node, BaseParameters& container) const
{
    // The lookup comes before the cast, so a missing source throws whatever type the node has.
    ParameterPtr source = TryGet(container, Source);
    if (auto bridge = std::dynamic_pointer_cast<BridgeParameter>(node))
        bridge->SetSource(std::move(source));
}

// The source starts as null. DoPostProcess isn't overridden here, so the inherited bridge wiring
// looks up Source.
ParameterPtr ClampedParameterAttribute::Create() const
{
    return std::make_shared<ClampedParameter>(Name, nullptr, Min, Max);
}

void BaseEvaluatorAttribute::DoPostProcess(const ParameterPtr& node, BaseParameters& container) const
{
    auto evaluator = std::dynamic_pointer_cast<AbstractEvaluator>(node);
    for (const std::string& input : m_parameters)
    {
        // Names are resolved even when the node is no evaluator, so a missing input is still
        // reported. A name listed twice is passed to AddParameter twice.
        ParameterPtr found = TryGet(container, input);
        if (evaluator)
            evaluator->AddParameter(found);
    }
}

ParameterPtr SumAttribute::Create() const
{
    return std::make_shared<SumEvaluator>(Name);
}

ParameterPtr ProductAttribute::Create() const
{
    return std::make_shared<ProductEvaluator>(Name);
}

ParameterPtr AdaptProductAttribute::Create() const
{
    return std::make_shared<AdaptProductEvaluator>(Name);
}

ParameterPtr OneSumAttribute::Create() const
{
    auto node = std::make_shared<OneSumEvaluator>(Name);
    // The constructor takes only the name, so the constant is handed over here, before the inputs
    // are added by the wiring.
    node->SetConstValue(Value);
    return node;
}

void TwoParamsAttribute::DoPostProcess(const ParameterPtr& node, BaseParameters& container) const
{
    auto evaluator = std::dynamic_pointer_cast<TwoParamsEvaluator>(node);
    // A is resolved and set before B is looked up: if both are missing the error names A, and if
    // only B is missing A has already been replaced.
    ParameterPtr a = TryGet(container, A);
    if (evaluator)
        evaluator->SetA(std::move(a));
    ParameterPtr b = TryGet(container, B);
    if (evaluator)
        evaluator->SetB(std::move(b));
}

ParameterPtr MinAttribute::Create() const
{
    return std::make_shared<MinEvaluator>(Name);
}

ParameterPtr MaxAttribute::Create() const
{
    return std::make_shared<MaxEvaluator>(Name);
}

ParameterPtr DivAttribute::Create() const
{
    return std::make_shared<DivEvaluator>(Name);
}

ParameterPtr SubtractAttribute::Create() const
{
    return std::make_shared<SubtractEvaluator>(Name);
}

ParameterPtr PowAttribute::Create() const
{
    return std::make_shared<PowEvaluator>(Name);
}

} // namespace Velmar
