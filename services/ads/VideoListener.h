#pragma once

#include "core/binding/DataProviderBase.h"
#include "core/events/EventDispatcher.h"
#include "engine/content/SceneEvent.h"
#include "engine/content/TypeBuilder.h"

#include <any>
#include <optional>

/// Publishes whether a rewarded video is ready to data bindings and to its listener, following the
/// bus's RewardedAvailabilityChanged while enabled; it raises only on a change.
class VideoListener : public DataProviderBase
{
  public:
    using Listener = engine::SceneEvent<bool>;

    Listener listener;

    bool Available() const { return m_available.value_or(false); }
    void SetAvailable(bool available);

    const engine::TypeInfo* GetDataType() const override;
    engine::Value GetData() const override { return engine::Value(Available()); }

    void OnAdsChanged(Velmar::EventType type, const std::any& data);

    static void RegisterFields(engine::TypeBuilder<VideoListener>& t);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    EventDispatcher::Handler Bound();

    std::optional<bool> m_available;
};
