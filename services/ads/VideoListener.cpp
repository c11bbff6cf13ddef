/*
 * Mirrors the facade's rewarded availability into m_available. OnEnable and the bus event both
 * read the facade again and pass the result to SetAvailable, which drops repeats and notifies
 * bindings before the scene listener.
 */
#include "services/ads/VideoListener.h"

#include "core/binding/DataBinder.h"
#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"
#include "services/ads/Mediation.h"

void VideoListener::RegisterFields(engine::TypeBuilder<VideoListener>& t)
{
    t.Field("listener", &VideoListener::listener);
}

void VideoListener::SetAvailable(bool available)
{
    // An empty optional equals neither true nor false, so the first call raises even for false.
    if (m_available == available)
        return;
    m_available = available;
    if (m_changed.Count() > 0)
        m_changed.Invoke(this, DataBinder::FlagAll, engine::Value::Reference(InstanceId()));
    listener.Invoke(available);
}

const engine::TypeInfo* VideoListener::GetDataType() const
{
    return engine::TypeRegistry::TypeOf<bool>();
}

void VideoListener::OnAdsChanged(Velmar::EventType, const std::any&)
{
    SetAvailable(Mediation::IsRewardedAvailable());
}

EventDispatcher::Handler VideoListener::Bound()
{
    return EventDispatcher::Handler::Bind(this, &VideoListener::OnAdsChanged, "VideoListener.OnAdsChanged");
}

void VideoListener::OnEnable()
{
    // Subscribes, then reads the current state, because changes made while disabled were not
    // heard.
    EventDispatcher::Instance().AddListener(Velmar::EventType::RewardedAvailabilityChanged, Bound(), 0);
    SetAvailable(Mediation::IsRewardedAvailable());
}

void VideoListener::OnDisable()
{
    EventDispatcher::Instance().RemoveListener(Velmar::EventType::RewardedAvailabilityChanged, Bound());
}
