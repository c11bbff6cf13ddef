/*
 * Binds a shop manager's items to grid cells and plays the random unlock on those same cells.
 * UpdateUI matches cells to items by index and gives them tap handlers that change the current
 * item and redraw. Unlock starts a routine that moves a highlight over the locked cells, then
 * unlocks and selects the item of the last one and calls UpdateUI again. The routine works on
 * listCellView and on the data pointer stored in the cells, so UpdateUI must have run before it.
 * Concrete grids supply only the manager, the avatar and the video type.
 */
#pragma once

#include "core/locator/Globals.h"
#include "engine/content/Templates.h"
#include "engine/core/Console.h"
#include "engine/math/Random.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Routine.h"
#include "screens/shop/AbstractShopManager.h"
#include "screens/shop/BaseContentView.h"
#include "screens/shop/ContentCellView.h"
#include "services/analytics/Analytics.h"

#include <vector>

namespace shopview
{
/// Seconds of the highlight `index` (0 to 9) of the unlock roulette: short at first, then slowing down.
float RouletteWait(int index);
/// Number of highlights of a roulette with two or more candidates.
constexpr int RouletteHighlights = 10;
} // namespace shopview

/// A grid of simple cells over one shop, with an unlock roulette that frees a random locked item for
/// nothing. Its first cell is the template of the others.
template <typename TData> class AbstractContentView : public BaseContentView
{
  public:
    virtual engine::Sprite* GetAvatar(TData* data) const = 0;
    // May return null; UpdateUI then leaves the grid as it is, and the roulette unlocks nothing.
    virtual AbstractShopManager<TData>* Manager() const = 0;
    BaseShopManager* BaseManager() const override { return Manager(); }

    /// Rebuilds the grid: one shown cell per item (bonus items too), clones of the first cell as needed,
    /// the extra cells hidden.
    void UpdateUI()
    {
        engine::Console::Log("Content Update");
        AbstractShopManager<TData>* manager = Manager();
        if (!manager)
            return;
        const auto& items = manager->GetAllData();
        // The list is gathered anew on every call, so clones made earlier are picked up again
        // instead of being made twice.
        listCellView.clear();
        for (ContentCellView* cell :
             GetSceneObject()->template GetComponentsInChildren<ContentCellView>(true))
            listCellView.emplace_back(cell);
        if (listCellView.empty())
        {
            engine::Console::LogError("Content grid without a cell");
            return;
        }
        engine::SceneObject* first = listCellView.front()->GetSceneObject();
        // With 9 items and 1 cell this adds 8 clones, placed under the template's own parent.
        while (listCellView.size() < items.size())
        {
            engine::SceneObject* clone =
                engine::Templates::Instantiate(*first, first->GetTransform()->Parent());
            ContentCellView* cell = clone ? clone->GetComponent<ContentCellView>() : nullptr;
            if (!cell)
                return;
            listCellView.emplace_back(cell);
        }
        // With 3 items and 5 cells, the cells 3 and 4 are hidden. They stay in the list for a
        // later, longer shop.
        for (size_t i = items.size(); i < listCellView.size(); ++i)
            if (listCellView[i])
                listCellView[i]->GetSceneObject()->SetActive(false);
        TData* current = manager->CurrentData();
        for (size_t i = 0; i < items.size(); ++i)
        {
            ContentCellView* cell = listCellView[i].Get();
            TData* item = items[i].Get();
            if (!cell || !item)
                continue;
            // The handler outlives this call, so it holds references and tests them when the tap
            // comes. A tap on a locked cell does nothing, since locked items here are won through
            // the roulette.
            engine::Ref<TData> data(item);
            engine::Ref<AbstractContentView> grid(this);
            cell->UpdateUI(item->Unlocked(), GetAvatar(item), item == current,
                           [data, grid]
                           {
                               if (!data || !grid || !data->Unlocked())
                                   return;
                               if (AbstractShopManager<TData>* shop = grid->Manager())
                                   shop->SetCurrentData(data.Get());
                               // The redraw moves the current mark from the old cell to the tapped
                               // one.
                               grid->UpdateUI();
                           });
            // The roulette reads the won item from this pointer.
            cell->data = item;
            cell->GetSceneObject()->SetActive(true);
        }
    }

    void Unlock() override
    {
        // A second press during a running roulette is ignored, so two routines never compete for
        // the highlight.
        if (!unlocking)
            StartRoutine(UnlockRoutine());
    }

    // A template over the concrete grid type, so the inherited methods are registered on that
    // type's own builder.
    template <typename D> static void RegisterBase(engine::TypeBuilder<D>& t)
    {
        t.Method("Unlock", &AbstractContentView::Unlock);
        t.Method("UpdateUI", &AbstractContentView::UpdateUI);
    }

    std::vector<engine::Ref<ContentCellView>> listCellView;
    /// A roulette runs.
    bool unlocking = false;

  protected:
    void OnEnable() override
    {
        UpdateUI();
        // Clears the flag of a roulette that did not reach its end, which would otherwise block
        // Unlock for good.
        unlocking = false;
    }

  private:
    engine::Routine UnlockRoutine()
    {
        unlocking = true;
        std::vector<ContentCellView*> candidates;
        for (const auto& ref : listCellView)
            if (ContentCellView* cell = ref.Get())
                if (!cell->Unlocked && cell->GetSceneObject()->ActiveInHierarchy())
                    candidates.push_back(cell);
        if (candidates.empty())
        {
            // Nothing left to win: the button works again at once.
            unlocking = false;
            co_return;
        }
        // IsCurrent doubles as the roulette highlight, so the real current mark is taken off
        // first. The closing UpdateUI restores it from the manager.
        for (const auto& ref : listCellView)
            if (ContentCellView* cell = ref.Get())
            {
                cell->IsCurrent = false;
                cell->Refresh();
            }
        // A single candidate wins at once, without any highlights or waiting.
        engine::Ref<ContentCellView> winner(candidates.front());
        if (candidates.size() > 1)
        {
            engine::Ref<ContentCellView> previous;
            for (int i = 0; i < shopview::RouletteHighlights; ++i)
            {
                // The draws are independent, so a cell can come up twice in a row; the tenth draw
                // decides the winner.
                const int pick = engine::Random::Shared().Range(0, static_cast<int>(candidates.size()));
                // The old highlight goes off before the new one goes on. In the other order, a
                // cell drawn twice running would end up dark.
                if (ContentCellView* before = previous.Get())
                {
                    before->IsCurrent = false;
                    before->Refresh();
                }
                winner = candidates[static_cast<size_t>(pick)];
                if (ContentCellView* now = winner.Get())
                {
                    now->IsCurrent = true;
                    now->Refresh();
                }
                previous = winner;
                // The waits grow from 0.1 to about 0.39 seconds and add up to about 1.8; the last
                // one holds the winner in view before it is unlocked.
                co_await engine::WaitForSeconds(shopview::RouletteWait(i));
            }
        }
        auto* item = winner ? dynamic_cast<TData*>(winner->data.Get()) : nullptr;
        AbstractShopManager<TData>* manager = Manager();
        if (item && manager)
        {
            // Unlocked before it becomes current, so the manager is handed an item that is already
            // free.
            item->Unlock();
            manager->SetCurrentData(item);
            engine::Console::Log("Just Unlocked" + item->Id());
        }
        UpdateUI();
        unlocking = false;
        Analytics::OnSkinBought(Mediation::VideoHandler::TypeName(VideoType()));
    }
};

/// The hammer grid.
class ContentHammerView : public AbstractContentView<HammerData>
{
  public:
    // The roulette shows no video; this type only supplies the name for its purchase report.
    Mediation::VideoHandler::Type VideoType() const override { return Mediation::VideoHandler::Type::None; }
    engine::Sprite* GetAvatar(HammerData* data) const override { return data->Avatar(); }
    AbstractShopManager<HammerData>* Manager() const override
    {
        const Globals* globals = Globals::instance.Get();
        return globals ? globals->shopHammerManager.Get() : nullptr;
    }
    static void RegisterFields(engine::TypeBuilder<ContentHammerView>& t) { RegisterBase(t); }
};

/// The paper grid.
class ContentTextureView : public AbstractContentView<TextureData>
{
  public:
    Mediation::VideoHandler::Type VideoType() const override { return Mediation::VideoHandler::Type::None; }
    engine::Sprite* GetAvatar(TextureData* data) const override { return data->Avatar(); }
    AbstractShopManager<TextureData>* Manager() const override
    {
        const Globals* globals = Globals::instance.Get();
        return globals ? globals->shopTextureManager.Get() : nullptr;
    }
    static void RegisterFields(engine::TypeBuilder<ContentTextureView>& t) { RegisterBase(t); }
};
