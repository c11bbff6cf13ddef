/*
 * Reduces a list of input nodes to one number by sum, product or added gains. Changes are pushed:
 * an input's event reaches OnInputChanged, which sets the dirty flag and passes the notice on.
 * Values are pulled: Evaluate calls the subclass's Compute, which reads the inputs and may set off
 * the same work in them. The list and the subscriptions change together, under the key (this, 0).
 */
#include "economy/evaluators/AbstractEvaluator.h"

#include "economy/parameters/ParameterGraph.h"
#include "engine/core/Console.h"

#include <algorithm>

namespace Velmar
{

AbstractEvaluator::AbstractEvaluator(std::string name) : m_name(std::move(name)) {}

AbstractEvaluator::~AbstractEvaluator()
{
    for (const ParameterPtr& input : parameters)
        input->Changed().Unsubscribe(this, 0);
}

double AbstractEvaluator::Evaluate() const
{
    if (dirty)
    {
        value = Compute();
        // Cleared only after Compute returns: if an input throws, the evaluator stays dirty and
        // the next read tries again.
        dirty = false;
    }
    return value;
}

void AbstractEvaluator::SetValue(double)
{
    engine::Console::LogError(WriteRefused);
}

std::string AbstractEvaluator::Description() const
{
    return engine::Format("{0} ({1})", Name(), ClassName());
}

std::string AbstractEvaluator::JoinedDescription(const char* prefix) const
{
    std::string text = prefix;
    for (size_t i = 0; i < parameters.size(); ++i)
        text += (i ? "," : "") + parameters[i]->Description();
    return text + ")";
}

void AbstractEvaluator::Upstream(std::vector<const IParameter*>& out) const
{
    for (const ParameterPtr& input : parameters)
        out.push_back(input.get());
}

void AbstractEvaluator::OnInputChanged()
{
    // Set before the event is raised, so a listener that reads the value inside its handler gets a
    // fresh result.
    dirty = true;
    m_changed.Raise(*this);
}

void AbstractEvaluator::AddParameter(const ParameterPtr& input)
{
    if (!input)
    {
        engine::Console::LogError(engine::Format(MissingInput, Description()));
        return;
    }
    if (std::find(parameters.begin(), parameters.end(), input) != parameters.end())
    {
        engine::Console::LogError(engine::Format(DuplicateInput, Description(), input->Description()));
        return;
    }
    // Checked before subscribing, so a refused node leaves neither a list entry nor a subscription
    // behind.
    if (!ParameterGraph::CanLink(*input, *this))
        return;
    input->Changed().Subscribe(this, 0, m_lifetime, [this](IParameter&) { OnInputChanged(); });
    parameters.push_back(input);
    OnInputChanged();
}

void AbstractEvaluator::RemoveParameter(const ParameterPtr& input)
{
    if (input)
        input->Changed().Unsubscribe(this, 0);
    auto found = std::find(parameters.begin(), parameters.end(), input);
    if (found != parameters.end())
        parameters.erase(found);
    OnInputChanged();
}

void AbstractEvaluator::RemoveAllParameters()
{
    for (const ParameterPtr& input : parameters)
        input->Changed().Unsubscribe(this, 0);
    parameters.clear();
    OnInputChanged();
}

double SumEvaluator::Compute() const
{
    double sum = 0;
    for (const ParameterPtr& input : Parameters())
        sum += input->Value();
    return sum;
}

double ProductEvaluator::Compute() const
{
    double product = 1;
    for (const ParameterPtr& input : Parameters())
        product *= input->Value();
    return product;
}

double AdaptProductEvaluator::Compute() const
{
    double result = 1;
    for (const ParameterPtr& input : Parameters())
    {
        const double v = input->Value();
        // Inputs of 1.5, 1.2 and 0.8 give 1 + 0.5 + 0.2 = 1.7; the 0.8 is skipped, and so is
        // not-a-number, which fails the comparison.
        if (v > 1)
            result += v - 1;
    }
    return result;
}

OneSumEvaluator::OneSumEvaluator(std::string name)
    : SumEvaluator(std::move(name)), m_constant(std::make_shared<Parameter>(ConstantName, 1))
{
    AddParameter(m_constant);
}

OneSumEvaluator::OneSumEvaluator(double value)
    : SumEvaluator(std::string()), m_constant(std::make_shared<Parameter>(ConstantName, 1))
{
    // The constant is not an input yet, so this write does not reach OnInputChanged; AddParameter
    // then links it and counts as the change.
    m_constant->SetValue(value);
    AddParameter(m_constant);
}

} // namespace Velmar
