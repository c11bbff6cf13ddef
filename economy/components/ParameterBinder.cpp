/*
 * Pushes a node's value through the converter into the target member. Enabling subscribes to the
 * node and writes once; disabling or destroying unsubscribes. The node in m_node is the one
 * subscribed to, so it is kept until StopListen has released it, even if the selector would by
 * then yield another.
 */
#include "economy/components/ParameterBinder.h"

#include "core/format/UnitFormatter.h"
#include "engine/content/TypeBuilder.h"

namespace Velmar
{

void ParameterBinder::RegisterFields(engine::TypeBuilder<ParameterBinder>& t)
{
    t.Field("parameter", &ParameterBinder::parameter);
    t.Field("target", &ParameterBinder::target);
    t.Field("converter", &ParameterBinder::converter);
    t.Method("Bind", &ParameterBinder::Bind);
    t.Method("UpdateParameter", &ParameterBinder::UpdateParameter);
}

engine::Value ParameterBinder::ConverterInput(double value, DataConverter::Type kind)
{
    switch (kind)
    {
    case DataConverter::Type::String:
    case DataConverter::Type::LowerCaseString:
    case DataConverter::Type::UpperCaseString:
    case DataConverter::Type::CapitalizedString:
        return engine::Value(UnitFormatter::ToString(value, UnitFormatter::DefaultFormat));
    default:
        // "1.5k" would not parse and "0.#" would drop decimals: numbers stay numbers.
        return engine::Value(value);
    }
}

void ParameterBinder::OnCreate()
{
    target.Init();
}

void ParameterBinder::OnEnable()
{
    Listen();
}

void ParameterBinder::OnDisable()
{
    StopListen();
}

void ParameterBinder::OnDestroy()
{
    StopListen();
}

// Dropping the earlier subscription first means that repeated calls never leave two behind.
void ParameterBinder::Listen()
{
    StopListen();
    m_node = parameter.Parameter();
    if (!m_node)
        return;
    m_node->Changed().Subscribe(this, 0, m_lifetime,
                                [this](IParameter&)
                                {
                                    // UpdateParameter may subscribe while the component is
                                    // disabled; this check holds back later changes then, though
                                    // Listen's own first write still happens.
                                    if (Enabled())
                                        Bind();
                                });
    Bind();
}

void ParameterBinder::StopListen()
{
    if (m_node)
        m_node->Changed().Unsubscribe(this, 0);
    m_node = nullptr;
}

void ParameterBinder::Bind()
{
    // Bind can also be called while nothing is followed; the selector is then asked afresh for
    // this one write.
    const ParameterPtr node = m_node ? m_node : parameter.Parameter();
    if (!node)
        return;
    target.SetValue(converter.Convert(ConverterInput(node->Value(), converter.type)));
}

void ParameterBinder::UpdateParameter(const std::string& name)
{
    StopListen();
    parameter.name = name;
    Listen();
}

} // namespace Velmar
