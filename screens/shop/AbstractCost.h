#pragma once

#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"
#include "services/ads/Mediation.h"

#include <functional>
#include <string>

/// The price of a shop item: decides how a locked item becomes unlocked. Answers come by callback (at
/// once, later, or never), never by return value.
class AbstractCost : public engine::Asset
{
  public:
    /// Answer of Unlock.
    using UnlockCallBack = std::function<void(bool success)>;

    /// Whether a click on a locked item may start this price's unlock.
    virtual bool CanUnlock() const = 0;
    /// Runs the price; callBack may be null.
    virtual void Unlock(UnlockCallBack callBack, Mediation::VideoHandler::Type rewardType) = 0;
};

/// A price of nothing: its items are always unlocked.
class FreeCost : public AbstractCost
{
  public:
    bool CanUnlock() const override { return true; }
    void Unlock(UnlockCallBack callBack, Mediation::VideoHandler::Type rewardType) override;
};

/// A price in money: bought when the money reaches it.
class GoldCost : public AbstractCost
{
  public:
    /// The money is at least gold.
    bool CanUnlock() const override;
    /// Takes the money and reports the purchase when CanUnlock; otherwise answers false and changes
    /// nothing.
    void Unlock(UnlockCallBack callBack, Mediation::VideoHandler::Type rewardType) override;

    static void RegisterFields(engine::TypeBuilder<GoldCost>& t);

    /// The price in money.
    double gold = 0;
};

/// A rewarded video of the item's placement: unlocked when the video was watched to its reward.
class AdsCost : public AbstractCost
{
  public:
    bool CanUnlock() const override { return true; }
    /// Answers true after the reward, false when the video cannot be shown, and never when none is
    /// ready (the facade shows the no-video alert then).
    void Unlock(UnlockCallBack callBack, Mediation::VideoHandler::Type rewardType) override;
};

/// A chest gift: such items are unlocked only by the chest popup.
class GiftCost : public AbstractCost
{
  public:
    bool CanUnlock() const override { return false; }
    void Unlock(UnlockCallBack callBack, Mediation::VideoHandler::Type rewardType) override;
};

/// A chest-room prize: such items are unlocked only by the chest room.
class ChestCost : public AbstractCost
{
  public:
    bool CanUnlock() const override { return false; }
    void Unlock(UnlockCallBack callBack, Mediation::VideoHandler::Type rewardType) override;
};

/// Following the game's social page: opens the page every time and pays once per save.
class InstagrammCost : public AbstractCost
{
  public:
    /// The device reports some internet reachability.
    bool CanUnlock() const override;
    /// Opens m_url; answers true the first time per save, false once the follow was already paid.
    void Unlock(UnlockCallBack callBack, Mediation::VideoHandler::Type rewardType) override;

    static void RegisterFields(engine::TypeBuilder<InstagrammCost>& t);

    /// The page to follow (http or https).
    std::string m_url;
};

/// Unlocked by level progress; keeps the progress of its items in the game save.
class ProgressCost : public AbstractCost
{
  public:
    bool CanUnlock() const override { return false; }
    void Unlock(UnlockCallBack callBack, Mediation::VideoHandler::Type rewardType) override;

    /// "ProgressOf" + id.
    static std::string KeyOf(const std::string& id);
    /// The stored progress amount of an item (0 when never stored; the default is stored then).
    float GetCurrent(const std::string& id) const;
    /// Stores the progress amount of an item (marks the save dirty).
    void SetCurrent(const std::string& id, float value);
    /// GetCurrent / total, not clamped.
    float GetProgress(const std::string& id) const;
    float Total() const { return total; }

    static void RegisterFields(engine::TypeBuilder<ProgressCost>& t);

    /// The amount of progress an item needs (positive).
    float total = 1.f;
};
