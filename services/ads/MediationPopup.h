#pragma once

#include "core/binding/DataChangedEvent.h"
#include "core/binding/IDataProvider.h"
#include "engine/core/MulticastEvent.h"
#include "screens/stacked/Popup.h"

#include <string>

namespace engine
{
template <typename T> class TypeBuilder;
}

class AbstractMediation;

/// The ads debug popup: the ad client's name and what it has loaded, with buttons that load and show
/// each kind of ad on the client directly (not through the facade). It listens to the client only
/// between the beginning of its show and the beginning of its dismissal.
class MediationPopup : public Velmar::Popup, public IDataProvider
{
  public:
    /// The last load error; empty when none.
    std::string Error;
    /// Spelled so.
    bool InterstitalLoading = false;
    bool RewardedLoading = false;

    std::string Name() const;
    bool InterstitialAvailable() const;
    bool ShoudlShowInterstitial() const { return InterstitialAvailable(); }
    bool ShoudlLoadInterstitial() const { return !InterstitialAvailable() && !InterstitalLoading; }
    bool ShoudlShowInterstitialLoading() const { return !InterstitialAvailable() && InterstitalLoading; }
    bool RewardedAvailable() const;
    bool ShoudlShowRewarded() const { return RewardedAvailable(); }
    bool ShoudlLoadRewarded() const { return !RewardedAvailable() && !RewardedLoading; }
    bool ShoudlShowRewardedLoading() const { return !RewardedAvailable() && RewardedLoading; }

    void LoadInterstitial();
    void ShowInterstitial();
    void LoadRewarded();
    void ShowRewarded();
    void ShowBanner();
    void HideBanner();
    void ShowTestSuite();

    void OnBeginShow(const engine::Value& data, bool animated) override;
    void OnBeginDismiss(bool animated, float duration) override;

    /// Handlers this popup holds on the client now (0 while not listening).
    int SubscriptionCount() const { return static_cast<int>(m_tokens.size()); }

    int SubscribeDataChanged(DataChangedHandler handler) override
    {
        return m_changed.Add(std::move(handler));
    }
    void UnsubscribeDataChanged(int id) override { m_changed.Remove(id); }
    const engine::TypeInfo* GetDataType() const override;
    engine::Value GetData() const override;
    std::vector<std::string> BindingFilters() const override { return {"default"}; }

    static void RegisterFields(engine::TypeBuilder<MediationPopup>& t);

  protected:
    void OnDestroy() override;

  private:
    void Changed();
    void Unsubscribe();

    DataChangedEvent m_changed;
    /// The client the handlers were added to, and one remover per handler.
    AbstractMediation* m_client = nullptr;
    std::vector<std::function<void()>> m_tokens;
};
