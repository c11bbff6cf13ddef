/*
 * Relays a track's events to data-binding subscribers under two flags, with the view itself as
 * data. The track is chosen on enabling and remembered, so disabling releases that same track
 * whatever the selector yields by then.
 */
#include "economy/upgradables/UpgradableView.h"

#include "core/binding/DataBinder.h"
#include "core/binding/DataProviderExtension.h"
#include "core/utils/Logger.h"
#include "economy/upgradables/Upgradable.h"
#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"
#include "engine/object/SceneObject.h"

namespace Velmar
{

void UpgradableView::RegisterFields(engine::TypeBuilder<UpgradableView>& t)
{
    t.Field("upgrader", &UpgradableView::upgrader);
    t.Method("Upgrade", &UpgradableView::Upgrade);
}

const engine::TypeInfo* UpgradableView::GetDataType() const
{
    return engine::TypeRegistry::TypeOf(*this);
}

engine::Value UpgradableView::GetData() const
{
    return engine::Value::Reference(InstanceId());
}

void UpgradableView::Announce(const char* flag)
{
    // Without subscribers the filters and data are not built.
    if (m_changed.Count() > 0)
        m_changed.Invoke(this, DataProviderExtension::GetFilters(*this, {flag}), GetData());
}

void UpgradableView::OnEnable()
{
    // Clears the subscriptions of an earlier enable, which may belong to another track.
    OnDisable();
    Upgradable* track = Upgrader();
    if (!track)
    {
        Logger::Log(engine::Format("Upgradable is null ({0})", GetSceneObject()->Name()), GetSceneObject());
        return;
    }
    m_subscribed = track;
    track->OnChanged.Subscribe(this, 0, m_lifetime, [this](Upgradable&) { Announce("default"); });
    // Slot 1 keeps this apart from the change handler in slot 0. One Upgrade call announces
    // "upgrade" first and "default" second, following the order in which the track raises its
    // events.
    track->OnUpgraded.Subscribe(this, 1, m_lifetime, [this](Upgradable&) { Announce("upgrade"); });
    m_changed.Invoke(this, DataBinder::FlagAll, GetData());
}

void UpgradableView::OnDisable()
{
    if (Upgradable* track = m_subscribed.Get())
    {
        track->OnChanged.Unsubscribe(this, 0);
        track->OnUpgraded.Unsubscribe(this, 1);
    }
    m_subscribed = nullptr;
}

} // namespace Velmar
