#pragma once

#include "core/locator/Globals.h"
#include "core/state/GameData.h"
#include "engine/content/Templates.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "screens/shop/AbstractItemView.h"
#include "screens/shop/AbstractShopManager.h"

#include <vector>

/// One shop list: a strip of cells, cell i showing item i of the shop (bonus items left out), plus an
/// optional cell for the level's bonus item on a bonus level. It redraws whenever the shop's current
/// item is assigned.
template <typename TData> class AbstractShopView : public engine::Component
{
  public:
    using ItemView = AbstractItemView<TData>;
    using Items = typename AbstractShopManager<TData>::Items;

    /// The shop shown (null outside a main scene).
    virtual AbstractShopManager<TData>* Manager() const = 0;
    virtual void UpdateView()
    {
        SetupItems();
        UpdateItems();
    }

    engine::SceneObject* BonusItemView() const { return bonusItemView.Get(); }
    ItemView* Template() const { return templ ? templ->template GetComponent<ItemView>() : nullptr; }
    ItemView* BonusItem() const
    {
        return bonusItemView ? bonusItemView->template GetComponent<ItemView>() : nullptr;
    }
    const Items& ListData() const
    {
        static const Items none;
        AbstractShopManager<TData>* manager = Manager();
        return manager ? manager->GetAllData() : none;
    }

    /// Every regular item into its cell; on a bonus level the bonus cell shows the level's bonus item of
    /// this shop, which becomes current the first time.
    void SetupItems()
    {
        const Items& items = ListData();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] && !items[i]->IsBonusItem() && i < listItem.size())
                if (ItemView* cell = listItem[i].Get())
                    cell->Setup(items[i].Get());
        engine::SceneObject* bonus = bonusItemView.Get();
        if (!bonus)
            return;
        if (!GameData::isBonusLevel)
        {
            bonus->SetActive(false);
            return;
        }
        bonus->SetActive(true);
        for (const auto& item : items)
            if (item && IsLevelBonusItem(item.Get()))
            {
                if (!m_isSelectedStartColor)
                {
                    m_isSelectedStartColor = true;
                    if (AbstractShopManager<TData>* manager = Manager())
                        manager->SetCurrentData(item.Get());
                }
                if (ItemView* cell = BonusItem())
                    cell->Setup(item.Get());
            }
    }
    void UpdateItems()
    {
        // Copies: a redraw may raise the shop's event, which redraws this list again.
        const std::vector<engine::Ref<ItemView>> cells = listItem;
        for (const auto& cell : cells)
            if (cell)
                cell->Refresh();
        if (GameData::isBonusLevel && bonusItemView)
            if (ItemView* cell = BonusItem())
                cell->Refresh();
    }

    template <typename D> static void RegisterBase(engine::TypeBuilder<D>& t)
    {
        t.Field("template", &AbstractShopView::templ);
        t.Field("bonusItemView", &AbstractShopView::bonusItemView);
        t.Method("UpdateView", &AbstractShopView::UpdateView);
    }

    /// The first cell; the other cells are its clones.
    engine::Ref<engine::SceneObject> templ;
    engine::Ref<engine::SceneObject> bonusItemView;
    bool m_isSelectedStartColor = false;
    std::vector<engine::Ref<ItemView>> listItem;

  protected:
    /// One cell per regular item: the template serves item 0, clones (last children of its parent) the
    /// rest.
    void OnCreate() override
    {
        listItem.clear();
        listItem.emplace_back(Template());
        engine::SceneObject* first = templ.Get();
        const Items& items = ListData();
        for (size_t k = 1; k < items.size() && first; ++k)
        {
            if (!items[k] || items[k]->IsBonusItem())
                continue;
            engine::SceneObject* clone =
                engine::Templates::Instantiate(*first, first->GetTransform()->Parent());
            listItem.emplace_back(clone ? clone->GetComponent<ItemView>() : nullptr);
        }
    }
    void OnEnable() override { SubscribeList(); }
    void OnDisable() override { UnsubscribeList(); }
    void OnStart() override { UpdateView(); }

    void SubscribeList()
    {
        AbstractShopManager<TData>* manager = Manager();
        if (!manager || m_listener)
            return;
        m_subscribed = manager;
        m_listener = manager->AddOnCurrentItemChange([this] { UpdateView(); });
    }
    void UnsubscribeList()
    {
        if (AbstractShopManager<TData>* manager = m_subscribed.Get())
            manager->RemoveOnCurrentItemChange(m_listener);
        m_subscribed = nullptr;
        m_listener = 0;
    }

  private:
    static bool IsLevelBonusItem(const TData* item)
    {
        const Globals* globals = Globals::instance.Get();
        const LevelsConfig* levels = globals ? globals->LevelsConfig() : nullptr;
        const Level* level = levels ? levels->CurrentLevel() : nullptr;
        const BonusData* bonus = level ? level->BonusData() : nullptr;
        if (!bonus)
            return false;
        for (const auto& offered : bonus->BonusItems())
            if (offered.Get() == item)
                return true;
        return false;
    }

    engine::Ref<AbstractShopManager<TData>> m_subscribed;
    int m_listener = 0;
};

/// The hammer list.
class ShopHammerView : public AbstractShopView<HammerData>
{
  public:
    AbstractShopManager<HammerData>* Manager() const override
    {
        const Globals* globals = Globals::instance.Get();
        return globals ? globals->shopHammerManager.Get() : nullptr;
    }
    static void RegisterFields(engine::TypeBuilder<ShopHammerView>& t) { RegisterBase(t); }
};

/// The colour list.
class ShopColorView : public AbstractShopView<ColorData>
{
  public:
    AbstractShopManager<ColorData>* Manager() const override
    {
        const Globals* globals = Globals::instance.Get();
        return globals ? globals->shopColorManager.Get() : nullptr;
    }
    static void RegisterFields(engine::TypeBuilder<ShopColorView>& t) { RegisterBase(t); }
};
