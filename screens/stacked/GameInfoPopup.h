#pragma once

#include "core/binding/DataChangedEvent.h"
#include "core/binding/IDataProvider.h"
#include "screens/stacked/Popup.h"

#include <string>

namespace engine
{
template <typename T> class TypeBuilder;
}

/// The framework's build information popup: year, build mode, version and time played, read by its
/// bindings; opens the ads debug popup. It never announces a change.
class GameInfoPopup : public Velmar::Popup, public IDataProvider
{
  public:
    /// The year of the local date now.
    int Year() const;
    /// "Test" in a debug build, else "Live".
    std::string Mode() const;
    /// "{version name}-{version code} ({mode})".
    std::string Version() const;
    /// The accumulated foreground time as "h:mm:ss" (hours grow past 24).
    std::string TimePlayed() const;

    /// Opens the ads debug popup over this one.
    void ShowMediationPopup();

    int SubscribeDataChanged(DataChangedHandler handler) override
    {
        return m_changed.Add(std::move(handler));
    }
    void UnsubscribeDataChanged(int id) override { m_changed.Remove(id); }
    const engine::TypeInfo* GetDataType() const override;
    engine::Value GetData() const override;
    std::vector<std::string> BindingFilters() const override { return {"default"}; }

    static void RegisterFields(engine::TypeBuilder<GameInfoPopup>& t);

  private:
    DataChangedEvent m_changed;
};
