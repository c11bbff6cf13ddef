#pragma once

#include "core/binding/DataChangedEvent.h"
#include "core/binding/IDataProvider.h"
#include "screens/stacked/Popup.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

/// The framework's own settings popup: sound effects, music and vibration switches, bound to its
/// own properties, and the way to the information popup.
class SettingsPopup : public Velmar::Popup, public IDataProvider
{
  public:
    bool SfxEnabled() const;
    bool MusicEnabled() const;
    bool VibrateEnabled() const;

    void ToggleSfx();
    void ToggleMusic();
    void ToggleVibrate();
    /// Opens the information popup over this one, which pauses until it is dismissed.
    void ShowGameInfoPopup();

    int SubscribeDataChanged(DataChangedHandler handler) override
    {
        return m_changed.Add(std::move(handler));
    }
    void UnsubscribeDataChanged(int id) override { m_changed.Remove(id); }
    const engine::TypeInfo* GetDataType() const override;
    engine::Value GetData() const override;
    std::vector<std::string> BindingFilters() const override { return {"default"}; }

    static void RegisterFields(engine::TypeBuilder<SettingsPopup>& t);

  private:
    void RaiseChanged();

    DataChangedEvent m_changed;
};
