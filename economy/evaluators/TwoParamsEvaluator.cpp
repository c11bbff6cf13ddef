/*
 * Computes a number from two input nodes on each read, with no stored result to keep current.
 * Value checks that both inputs exist, reads them and hands the numbers to the subclass's Compute.
 * Both setters go through Swap, which keeps a slot and its subscription in step.
 */
#include "economy/evaluators/TwoParamsEvaluator.h"

#include "economy/parameters/AbstractParameter.h"
#include "economy/parameters/ParameterGraph.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Velmar
{

TwoParamsEvaluator::TwoParamsEvaluator(std::string name, ParameterPtr a, ParameterPtr b)
    : m_name(std::move(name))
{
    SetA(std::move(a));
    SetB(std::move(b));
}

TwoParamsEvaluator::TwoParamsEvaluator(std::string name, double a, double b)
    : TwoParamsEvaluator(std::move(name), std::make_shared<Parameter>("A", a),
                         std::make_shared<Parameter>("B", b))
{
}

TwoParamsEvaluator::~TwoParamsEvaluator()
{
    if (_a)
        _a->Changed().Unsubscribe(this, 0);
    if (_b)
        _b->Changed().Unsubscribe(this, 1);
}

double TwoParamsEvaluator::Value() const
{
    if (!_a || !_b)
        throw std::logic_error(engine::Format("{0} needs both A and B", Description()));
    return Compute(_a->Value(), _b->Value());
}

std::string TwoParamsEvaluator::Description() const
{
    return engine::Format("{0} ({1}, A={2}, B={3})", Name(), ClassName(), _a ? _a->Name() : std::string(),
                          _b ? _b->Name() : std::string());
}

void TwoParamsEvaluator::Upstream(std::vector<const IParameter*>& out) const
{
    if (_a)
        out.push_back(_a.get());
    if (_b)
        out.push_back(_b.get());
}

void TwoParamsEvaluator::OnInputChanged()
{
    m_changed.Raise(*this);
}

void TwoParamsEvaluator::Swap(ParameterPtr& slot, ParameterPtr input, int index)
{
    // Checked before the old input is let go, so a refusal changes nothing; null skips the check
    // and empties the slot.
    if (input && !ParameterGraph::CanLink(*input, *this))
        return;
    // The index (0 for A, 1 for B) tells the two subscriptions apart when one node serves as both.
    if (slot)
        slot->Changed().Unsubscribe(this, index);
    slot = std::move(input);
    if (slot)
        slot->Changed().Subscribe(this, index, m_lifetime, [this](IParameter&) { OnInputChanged(); });
}

// Not-a-number passes on, whichever side it comes from.
double MinEvaluator::Compute(double a, double b) const
{
    // std::min returns its first argument when the comparison is false, so without the test (1,
    // NaN) would give 1 but (NaN, 1) would give NaN.
    return std::isnan(a) || std::isnan(b) ? std::nan("") : std::min(a, b);
}

double MaxEvaluator::Compute(double a, double b) const
{
    return std::isnan(a) || std::isnan(b) ? std::nan("") : std::max(a, b);
}

double DivEvaluator::Compute(double a, double b) const
{
    return a / b;
}

double SubtractEvaluator::Compute(double a, double b) const
{
    return a - b;
}

double PowEvaluator::Compute(double a, double b) const
{
    // Unlike the minimum and maximum, this can hide not-a-number: std::pow gives 1 for B = 0
    // whatever A is.
    return std::pow(a, b);
}

} // namespace Velmar
