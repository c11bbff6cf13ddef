#pragma once

#include "core/save/DataStoreAge.h"
#include "engine/core/Console.h"
#include "engine/object/Ref.h"
#include "screens/shop/BaseShopManager.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

/// One shop: its items in display order (regular items, then bonus items) and the current choice,
/// kept in the game save under "Shop" + ShopId + "Current" and read back whenever the manager is
/// enabled. A bonus item made current lives only in memory.
template <typename TData> class AbstractShopManager : public BaseShopManager
{
  public:
    using Items = std::vector<engine::Ref<TData>>;

    /// The shop's name in its save key.
    virtual std::string ShopId() const = 0;

    const Items& GetAllData() const { return allData; }
    std::vector<AbstractShopItemData*> GetAllGeneralData() const override
    {
        std::vector<AbstractShopItemData*> items;
        items.reserve(allData.size());
        for (const auto& item : allData)
            items.push_back(item.Get());
        return items;
    }

    /// The stored choice; reading a missing key stores the empty text (the save becomes dirty).
    std::string CurrentId() const { return DataStoreAge::GetData<std::string>(SaveKey(), std::string()); }
    /// Stores the choice (marks the save dirty).
    void SetCurrentId(const std::string& id) { DataStoreAge::SetData(SaveKey(), id); }
    std::string SaveKey() const { return "Shop" + ShopId() + "Current"; }

    /// The first item, or null for an empty list.
    TData* FirstData() const { return allData.empty() ? nullptr : allData.front().Get(); }
    /// The first item whose Id is id (exact), else null.
    TData* GetDataById(const std::string& id) const
    {
        for (const auto& item : allData)
            if (item && item->Id() == id)
                return item.Get();
        return nullptr;
    }

    /// The current item: the one named in memory; else the first unlocked item, which is made current
    /// (stored unless a bonus item, event raised); else the first item, with nothing stored or raised.
    TData* CurrentData()
    {
        if (TData* item = GetDataById(m_currentId))
            return item;
        for (const auto& item : allData)
            if (item && item->Unlocked())
            {
                SetCurrentData(item.Get());
                return item.Get();
            }
        return FirstData();
    }
    /// Makes item current: in memory always, in the save unless it is a bonus item; then raises
    /// OnCurrentItemChange, also when it was current already. Null is refused with an error line.
    void SetCurrentData(TData* item)
    {
        if (!item)
        {
            engine::Console::LogError(ShopId() + ": no item to make current");
            return;
        }
        m_currentId = item->Id();
        if (!item->IsBonusItem())
            SetCurrentId(m_currentId);
        RaiseCurrentItemChange();
    }
    /// Makes item current; an item of another kind is refused with an error line.
    void SelectItem(AbstractShopItemData* item) override
    {
        auto* data = dynamic_cast<TData*>(item);
        if (!data)
        {
            engine::Console::LogError(ShopId() + ": SelectItem with an item of another shop");
            return;
        }
        SetCurrentData(data);
    }

    /// The first item that is not unlocked, else null.
    TData* NewItemCanUnlock() const
    {
        for (const auto& item : allData)
            if (item && !item->Unlocked())
                return item.Get();
        return nullptr;
    }
    /// Unlocks NewItemCanUnlock and makes it current; false when every item is unlocked.
    bool UnlockNewItem()
    {
        TData* item = NewItemCanUnlock();
        if (!item)
            return false;
        item->Unlock();
        SetCurrentData(item);
        return true;
    }
    /// Unlocks every item; the current item stays.
    void UnlockAllItems()
    {
        for (const auto& item : allData)
            if (item)
                item->Unlock();
    }

    /// Adds a listener of "the current item was assigned"; returns its id.
    int AddOnCurrentItemChange(std::function<void()> listener)
    {
        m_listeners.emplace_back(++m_nextListener, std::move(listener));
        return m_nextListener;
    }
    /// Removes a listener by id; an unknown id is ignored.
    void RemoveOnCurrentItemChange(int id)
    {
        std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
    }

    /// The current id in memory (may name a bonus item that is never stored).
    const std::string& CurrentIdInMemory() const { return m_currentId; }

    Items allData;

  protected:
    void OnEnable() override { m_currentId = CurrentId(); }
    /// Settles the choice once the scene has started (a fresh save stores its first unlocked item) and
    /// writes which one this run found.
    void OnStart() override
    {
        const bool stored = GetDataById(m_currentId) != nullptr;
        TData* current = CurrentData();
        engine::Console::Log(ShopId() + ": current item " + (current ? current->Id() : std::string("none")) +
                             (stored ? " (stored choice)" : " (first unlocked item)"));
    }

  private:
    void RaiseCurrentItemChange()
    {
        // A listener may add or remove listeners; the walk is over the list as it was.
        const auto listeners = m_listeners;
        for (const auto& [id, listener] : listeners)
            if (listener)
                listener();
    }

    std::string m_currentId;
    std::vector<std::pair<int, std::function<void()>>> m_listeners;
    int m_nextListener = 0;
};
