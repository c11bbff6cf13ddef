/*
 * Forwards a node's changes to a scene event between enabling and disabling. The subscribed node
 * is remembered in m_node, so that StopListen unsubscribes from that same node.
 */
#include "economy/components/ParameterListener.h"

#include "engine/content/TypeBuilder.h"

namespace Velmar
{

void ParameterListener::RegisterFields(engine::TypeBuilder<ParameterListener>& t)
{
    t.Field("parameter", &ParameterListener::parameter);
    t.Field("onChanged", &ParameterListener::onChanged);
}

void ParameterListener::OnEnable()
{
    StopListen();
    m_node = parameter.Parameter();
    if (!m_node)
        return;
    // The callback is handed to the node's own event, so it captures a weak pointer; a strong one
    // there could keep the node alive through itself.
    const std::weak_ptr<IParameter> node = m_node;
    m_node->Changed().Subscribe(this, 0, m_lifetime,
                                [this, node](IParameter&)
                                {
                                    if (ParameterPtr changed = node.lock())
                                        onChanged.Invoke(changed);
                                });
    onChanged.Invoke(m_node);
}

void ParameterListener::OnDisable()
{
    StopListen();
}

void ParameterListener::OnDestroy()
{
    StopListen();
}

void ParameterListener::StopListen()
{
    if (m_node)
        m_node->Changed().Unsubscribe(this, 0);
    m_node = nullptr;
}

} // namespace Velmar
