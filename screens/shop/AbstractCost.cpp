/*
 * Answers unlock requests for the different kinds of price through the callback, which is skipped
 * when null. Gold is settled on the spot, a video answers later from the mediation callbacks, and
 * gifts and chests refuse. These methods do not unlock the item themselves: the caller does that
 * on a true answer.
 */
#include "screens/shop/AbstractCost.h"

#include "core/save/DataStoreAge.h"
#include "core/state/GameData.h"
#include "engine/platform/Application.h"
#include "services/analytics/Analytics.h"

void FreeCost::Unlock(UnlockCallBack callBack, Mediation::VideoHandler::Type)
{
    if (callBack)
        callBack(true);
}

bool GoldCost::CanUnlock() const
{
    // An exact match is enough: 100 money buys a price of 100 and leaves 0.
    return GameData::Money()->Value() >= gold;
}

void GoldCost::Unlock(UnlockCallBack callBack, Mediation::VideoHandler::Type rewardType)
{
    if (!CanUnlock())
    {
        if (callBack)
            callBack(false);
        return;
    }
    // The money is taken before the answer, so the callback already sees the reduced balance.
    const auto money = GameData::Money();
    money->SetValue(money->Value() - gold);
    Analytics::OnSkinBought(Mediation::VideoHandler::TypeName(rewardType));
    if (callBack)
        callBack(true);
}

void GoldCost::RegisterFields(engine::TypeBuilder<GoldCost>& t)
{
    t.Field("gold", &GoldCost::gold);
}

void AdsCost::Unlock(UnlockCallBack callBack, Mediation::VideoHandler::Type rewardType)
{
    Mediation::ShowRewardedVideoWithAnalytics(
        rewardType,
        [callBack]
        {
            if (callBack)
                callBack(true);
        },
        [callBack]
        {
            if (callBack)
                callBack(false);
        });
}

void GiftCost::Unlock(UnlockCallBack callBack, Mediation::VideoHandler::Type)
{
    if (callBack)
        callBack(false);
}

void ChestCost::Unlock(UnlockCallBack callBack, Mediation::VideoHandler::Type)
{
    if (callBack)
        callBack(false);
}

bool InstagrammCost::CanUnlock() const
{
    return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}

void InstagrammCost::Unlock(UnlockCallBack callBack, Mediation::VideoHandler::Type)
{
    engine::Application::OpenURL(m_url);
    const auto subscribed = GameData::IsInstagramSubscribed();
    // Read before the flag is set, since the answer depends on the old value.
    const bool firstFollow = !subscribed->Value();
    if (firstFollow)
        subscribed->SetValue(true);
    if (callBack)
        callBack(firstFollow);
}

void InstagrammCost::RegisterFields(engine::TypeBuilder<InstagrammCost>& t)
{
    t.Field("m_url", &InstagrammCost::m_url);
}

// Answers true although CanUnlock is false, so a caller has to ask CanUnlock first, as TapCell
// does.
void ProgressCost::Unlock(UnlockCallBack callBack, Mediation::VideoHandler::Type)
{
    if (callBack)
        callBack(true);
}

// The id in the key keeps items apart even when they share one price asset.
std::string ProgressCost::KeyOf(const std::string& id)
{
    return "ProgressOf" + id;
}

float ProgressCost::GetCurrent(const std::string& id) const
{
    return DataStoreAge::GetData<float>(KeyOf(id), 0.f);
}

void ProgressCost::SetCurrent(const std::string& id, float value)
{
    DataStoreAge::SetData(KeyOf(id), value);
}

float ProgressCost::GetProgress(const std::string& id) const
{
    // An amount of 30 with a total of 120 gives 0.25. The total is the divisor, so it must not be
    // 0.
    return GetCurrent(id) / total;
}

void ProgressCost::RegisterFields(engine::TypeBuilder<ProgressCost>& t)
{
    t.Field("total", &ProgressCost::total);
}
