#pragma once

#include "core/binding/DataChangedEvent.h"
#include "core/binding/IDataProvider.h"
#include "economy/upgradables/UpgradableSelector.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <memory>

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace Velmar
{

/// A track as a data-binding source: enabling announces all bits (65535), then each upgrade as
/// "upgrade" (bit 1) and each change as "default" (bit 0), with the view as data. Without its track
/// it reports to the logger and stays inert.
class UpgradableView : public engine::Component, public IDataProvider
{
  public:
    static constexpr const char* FullName = "Velmar.UpgradableView";

    UpgradableSelector upgrader;

    /// The selected track, or null.
    Upgradable* Upgrader() { return upgrader.Value(); }
    /// For a button: does nothing.
    void Upgrade() {}

    int SubscribeDataChanged(DataChangedHandler handler) override
    {
        return m_changed.Add(std::move(handler));
    }
    void UnsubscribeDataChanged(int id) override { m_changed.Remove(id); }
    const engine::TypeInfo* GetDataType() const override;
    engine::Value GetData() const override;
    std::vector<std::string> BindingFilters() const override { return {"default", "upgrade"}; }

    static void RegisterFields(engine::TypeBuilder<UpgradableView>& t);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

  private:
    void Announce(const char* flag);

    DataChangedEvent m_changed;
    engine::Ref<Upgradable> m_subscribed;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

} // namespace Velmar
