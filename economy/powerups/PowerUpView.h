#pragma once

#include "core/binding/DataChangedEvent.h"
#include "core/binding/IDataProvider.h"
#include "economy/powerups/PowerUpSelector.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <memory>

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace Velmar
{

/// A power-up as a data-binding source: enabling announces all bits (65535), then each "state"
/// (bit 0) and "progress" (bit 1) change is announced with the view as data; buttons start and stop
/// it. Without its power-up it reports to the logger and stays inert.
class PowerUpView : public engine::Component, public IDataProvider
{
  public:
    static constexpr const char* FullName = "Velmar.PowerUpView";

    PowerUpSelector powerUp;

    /// The selected power-up, or null.
    PowerUp* GetPowerUp() { return powerUp.Value(); }
    void Activate();
    void Deactivate();

    int SubscribeDataChanged(DataChangedHandler handler) override
    {
        return m_changed.Add(std::move(handler));
    }
    void UnsubscribeDataChanged(int id) override { m_changed.Remove(id); }
    const engine::TypeInfo* GetDataType() const override;
    engine::Value GetData() const override;
    std::vector<std::string> BindingFilters() const override { return {"state", "progress"}; }

    static void RegisterFields(engine::TypeBuilder<PowerUpView>& t);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

  private:
    DataChangedEvent m_changed;
    engine::Ref<PowerUp> m_subscribed;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

} // namespace Velmar
