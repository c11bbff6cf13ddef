/*
 * Relays a power-up's changes to data-binding subscribers, with the view itself as data. The
 * power-up is chosen on enabling and kept in m_subscribed, so disabling detaches from that same
 * object even if the selection has changed since. Activate and Deactivate select afresh on each
 * call.
 */
#include "economy/powerups/PowerUpView.h"

#include "core/binding/DataBinder.h"
#include "core/binding/DataProviderExtension.h"
#include "core/utils/Logger.h"
#include "economy/powerups/PowerUp.h"
#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"
#include "engine/object/SceneObject.h"

namespace Velmar
{

void PowerUpView::RegisterFields(engine::TypeBuilder<PowerUpView>& t)
{
    t.Field("powerUp", &PowerUpView::powerUp);
    t.Method("Activate", &PowerUpView::Activate);
    t.Method("Deactivate", &PowerUpView::Deactivate);
}

const engine::TypeInfo* PowerUpView::GetDataType() const
{
    return engine::TypeRegistry::TypeOf(*this);
}

engine::Value PowerUpView::GetData() const
{
    return engine::Value::Reference(InstanceId());
}

void PowerUpView::OnEnable()
{
    // A repeated enable thus leaves no handler behind on a previously selected power-up.
    OnDisable();
    PowerUp* selected = GetPowerUp();
    if (!selected)
    {
        Logger::Log(engine::Format("PowerUp is null ({0})", GetSceneObject()->Name()), GetSceneObject());
        return;
    }
    m_subscribed = selected;
    selected->OnChanged.Subscribe(
        this, 0, m_lifetime,
        [this](PowerUp&, const std::string& flag)
        {
            // The filters and data are worked out only while somebody is subscribed.
            if (m_changed.Count() > 0)
                m_changed.Invoke(this, DataProviderExtension::GetFilters(*this, {flag}), GetData());
        });
    // Gives subscribers a full first refresh without waiting for the power-up to change.
    m_changed.Invoke(this, DataBinder::FlagAll, GetData());
}

void PowerUpView::OnDisable()
{
    if (PowerUp* selected = m_subscribed.Get())
        selected->OnChanged.Unsubscribe(this, 0);
    m_subscribed = nullptr;
}

void PowerUpView::Activate()
{
    if (PowerUp* selected = GetPowerUp())
        selected->Activate();
}

void PowerUpView::Deactivate()
{
    if (PowerUp* selected = GetPowerUp())
        selected->Deactivate();
}

} // namespace Velmar
