/*
 * Drives a debug view of the current ad client: commands go to the client, its events come back
 * through handlers that update Error and the loading flags, and Changed tells bound views to read
 * the popup again. OnBeginShow adds the handlers; Unsubscribe removes them on dismissal, on
 * destruction or before a new show. Commands look the client up anew on each call, while
 * availability is asked of the Mediation facade.
 */
#include "services/ads/MediationPopup.h"

#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"
#include "services/ads/AbstractMediation.h"
#include "services/ads/Mediation.h"

namespace
{
constexpr int AllFilters = 65535;
}

std::string MediationPopup::Name() const
{
    AbstractMediation* client = Mediation::Client();
    return client ? client->Name() : std::string();
}

// Together with the loading flag this picks one of three states: available means show, whatever
// the flag says; unavailable means loading while InterstitalLoading is true, and load otherwise.
// Exactly one of the three is true at a time.
bool MediationPopup::InterstitialAvailable() const
{
    return Mediation::IsInterstitialAvaliable();
}

bool MediationPopup::RewardedAvailable() const
{
    return Mediation::IsRewardedAvailable();
}

// The value sent is a reference to this popup, not a snapshot, so callers must finish updating the
// fields first. With no subscriber it is not built at all.
void MediationPopup::Changed()
{
    if (m_changed.Count() > 0)
        m_changed.Invoke(this, AllFilters, GetData());
}

// Error is shared by both ad kinds, so this also clears a message left by a rewarded load. The
// loading flag stays set until a loaded, failed or dismissed event reaches the handlers added in
// OnBeginShow.
void MediationPopup::LoadInterstitial()
{
    Error.clear();
    if (AbstractMediation* client = Mediation::Client())
        client->LoadInterstitial();
    InterstitalLoading = true;
    Changed();
}

void MediationPopup::ShowInterstitial()
{
    if (AbstractMediation* client = Mediation::Client())
        client->ShowInterstitial();
}

void MediationPopup::LoadRewarded()
{
    Error.clear();
    if (AbstractMediation* client = Mediation::Client())
        client->LoadRewarded();
    RewardedLoading = true;
    Changed();
}

void MediationPopup::ShowRewarded()
{
    if (AbstractMediation* client = Mediation::Client())
        client->ShowRewarded();
}

void MediationPopup::ShowBanner()
{
    if (AbstractMediation* client = Mediation::Client())
    {
        // The position is given with the load, as ShowBanner takes none.
        client->LoadBanner(Mediation::BannerPosition::BottomCenter);
        client->ShowBanner();
    }
}

void MediationPopup::HideBanner()
{
    if (AbstractMediation* client = Mediation::Client())
        client->DestroyBanner();
}

void MediationPopup::ShowTestSuite()
{
    if (AbstractMediation* client = Mediation::Client())
        client->ShowTestSuite();
}

void MediationPopup::OnBeginShow(const engine::Value& data, bool animated)
{
    Velmar::Popup::OnBeginShow(data, animated);
    // A second show without a dismissal in between would otherwise add the handlers twice.
    Unsubscribe();
    AbstractMediation* client = Mediation::Client();
    if (client)
    {
        m_client = client;
        // Handlers hold a Ref and not a bare pointer, so an event that comes after the popup is
        // gone finds null and does nothing.
        const engine::Ref<MediationPopup> self(this);
        // Turns a function of the popup into a handler for any event signature by accepting the
        // arguments and dropping them. The load-failed handlers need the error text, so they are
        // written out.
        auto with = [self](auto fn)
        {
            return [self, fn](auto&&...)
            {
                if (MediationPopup* p = self.Get())
                    fn(*p);
            };
        };
        // The stored remover keeps a reference to the client's event, so it may run only while
        // that client exists; Unsubscribe checks this. The six calls below leave six removers, and
        // SubscriptionCount then returns 6.
        auto add = [this](auto& event, auto handler)
        {
            const auto token = event.Add(std::move(handler));
            m_tokens.push_back([&event, token] { event.Remove(token); });
        };
        add(client->OnInterstitialLoadedEvent(), with(
                                                     [](MediationPopup& p)
                                                     {
                                                         p.InterstitalLoading = false;
                                                         p.Error.clear();
                                                         p.Changed();
                                                     }));
        add(client->OnInterstitialLoadFailedEvent(),
            [self](const std::string&, const std::string& error)
            {
                if (MediationPopup* p = self.Get())
                {
                    p->Error = "Error load Interstitial " + error;
                    p->InterstitalLoading = false;
                    p->Changed();
                }
            });
        add(client->OnInterstitialDismissedEvent(), with(
                                                        [](MediationPopup& p)
                                                        {
                                                            p.InterstitalLoading = false;
                                                            p.Changed();
                                                        }));
        add(client->OnRewardedAdLoadedEvent(), with(
                                                   [](MediationPopup& p)
                                                   {
                                                       p.RewardedLoading = false;
                                                       p.Error.clear();
                                                       p.Changed();
                                                   }));
        add(client->OnRewardedAdLoadFailedEvent(),
            [self](const std::string&, const std::string& error)
            {
                if (MediationPopup* p = self.Get())
                {
                    p->Error = "Error load Rewarded " + error;
                    p->RewardedLoading = false;
                    p->Changed();
                }
            });
        add(client->OnRewardedAdDismissedEvent(), with(
                                                      [](MediationPopup& p)
                                                      {
                                                          p.RewardedLoading = false;
                                                          p.Changed();
                                                      }));
    }
    Changed();
}

void MediationPopup::OnBeginDismiss(bool animated, float duration)
{
    Velmar::Popup::OnBeginDismiss(animated, duration);
    Unsubscribe();
}

// The stored pointer is compared with the current client and never dereferenced, since the old
// client may be gone along with the events the removers refer to. The list is cleared in either
// case, so a later call, such as OnDestroy after a dismissal, finds nothing to remove.
void MediationPopup::Unsubscribe()
{
    // A client replaced meanwhile took its handlers with it.
    if (m_client && m_client == Mediation::Client())
        for (const auto& remove : m_tokens)
            remove();
    m_tokens.clear();
    m_client = nullptr;
}

// Covers a popup destroyed while still shown, with no OnBeginDismiss before it.
void MediationPopup::OnDestroy()
{
    Unsubscribe();
}

const engine::TypeInfo* MediationPopup::GetDataType() const
{
    return engine::TypeRegistry::TypeOf(*this);
}

engine::Value MediationPopup::GetData() const
{
    return engine::Value::Reference(InstanceId());
}

void MediationPopup::RegisterFields(engine::TypeBuilder<MediationPopup>& t)
{
    t.Field("Error", &MediationPopup::Error);
    t.Field("InterstitalLoading", &MediationPopup::InterstitalLoading);
    t.Field("RewardedLoading", &MediationPopup::RewardedLoading);
    t.Property("Name", &MediationPopup::Name);
    t.Property("InterstitialAvailable", &MediationPopup::InterstitialAvailable);
    t.Property("ShoudlShowInterstitial", &MediationPopup::ShoudlShowInterstitial);
    t.Property("ShoudlLoadInterstitial", &MediationPopup::ShoudlLoadInterstitial);
    t.Property("ShoudlShowInterstitialLoading", &MediationPopup::ShoudlShowInterstitialLoading);
    t.Property("RewardedAvailable", &MediationPopup::RewardedAvailable);
    t.Property("ShoudlShowRewarded", &MediationPopup::ShoudlShowRewarded);
    t.Property("ShoudlLoadRewarded", &MediationPopup::ShoudlLoadRewarded);
    t.Property("ShoudlShowRewardedLoading", &MediationPopup::ShoudlShowRewardedLoading);
    t.Method("LoadInterstitial", &MediationPopup::LoadInterstitial);
    t.Method("ShowInterstitial", &MediationPopup::ShowInterstitial);
    t.Method("LoadRewarded", &MediationPopup::LoadRewarded);
    t.Method("ShowRewarded", &MediationPopup::ShowRewarded);
    t.Method("ShowBanner", &MediationPopup::ShowBanner);
    t.Method("HideBanner", &MediationPopup::HideBanner);
    t.Method("ShowTestSuite", &MediationPopup::ShowTestSuite);
}
