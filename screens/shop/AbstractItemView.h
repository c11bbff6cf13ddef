#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "screens/shop/AbstractItemViewDataReference.h"
#include "screens/shop/AbstractShopManager.h"
#include "screens/shop/ColorData.h"
#include "screens/shop/HammerData.h"
#include "screens/shop/PatternData.h"
#include "screens/shop/TextureData.h"

#include <functional>

namespace shopview
{
/// Redraws a cell's parts for item: icon, current mark, and the lock of its price when locked.
void DrawCell(AbstractItemViewDataReference& parts, AbstractShopItemData& item, bool isCurrent);
/// A tap on a cell: an unlocked item is made current; a locked one runs its price and is unlocked and
/// made current when the price answers true.
void TapCell(AbstractShopItemData& item, const std::function<void()>& makeCurrent);
} // namespace shopview

/// One cell of a shop list: the item it shows, drawn into its parts.
template <typename TData>
class AbstractItemView : public engine::Component, public engine::IPointerDownHandler
{
  public:
    /// The shop the cell's item belongs to (null outside a main scene).
    virtual AbstractShopManager<TData>* ShopManager() const = 0;
    virtual void UpdateView()
    {
        AbstractItemViewDataReference* parts = abstractItemViewDataReference.Get();
        TData* item = currentData.Get();
        if (parts && item)
            shopview::DrawCell(*parts, *item, IsCurrent());
    }

    void Setup(TData* data) { currentData = data; }
    void Refresh() { UpdateView(); }
    /// The cell's item is the shop's current one (reading it may settle the shop's choice).
    bool IsCurrent() const
    {
        AbstractShopManager<TData>* manager = ShopManager();
        return manager && currentData.Get() && currentData.Get() == manager->CurrentData();
    }
    /// Bound to the cell's button.
    void OnClick()
    {
        TData* item = currentData.Get();
        AbstractShopManager<TData>* manager = ShopManager();
        if (!item || !manager)
            return;
        // The manager may be gone when a rewarded video answers after the scene was left.
        engine::Ref<AbstractShopManager<TData>> shop(manager);
        engine::Ref<TData> data(item);
        shopview::TapCell(*item,
                          [shop, data]
                          {
                              if (shop && data)
                                  shop->SetCurrentData(data.Get());
                          });
    }

    /// A cell that selects on press answers the press itself (such a cell has no button).
    void OnPointerDown(engine::PointerEventData&) override
    {
        if (selectOnPress)
            OnClick();
    }

    template <typename D> static void RegisterBase(engine::TypeBuilder<D>& t)
    {
        t.Field("abstractItemViewDataReference", &AbstractItemView::abstractItemViewDataReference);
        t.Field("currentData", &AbstractItemView::currentData);
        t.Field("selectOnPress", &AbstractItemView::selectOnPress);
        t.Method("OnClick", &AbstractItemView::OnClick);
    }

    engine::Ref<AbstractItemViewDataReference> abstractItemViewDataReference;
    engine::Ref<TData> currentData;
    /// Taps on the paper list before play also start growing the model, which hides the list before
    /// the finger lifts: such cells select when pressed, not when released.
    bool selectOnPress = false;
};

/// A cell of the hammer list.
class HammerItemView : public AbstractItemView<HammerData>
{
  public:
    AbstractShopManager<HammerData>* ShopManager() const override;
    static void RegisterFields(engine::TypeBuilder<HammerItemView>& t) { RegisterBase(t); }
};

/// A cell of the paper list.
class TextureItemView : public AbstractItemView<TextureData>
{
  public:
    AbstractShopManager<TextureData>* ShopManager() const override;
    static void RegisterFields(engine::TypeBuilder<TextureItemView>& t) { RegisterBase(t); }
};

/// A cell of the colour list.
class ColorItemView : public AbstractItemView<ColorData>
{
  public:
    AbstractShopManager<ColorData>* ShopManager() const override;
    static void RegisterFields(engine::TypeBuilder<ColorItemView>& t) { RegisterBase(t); }
};

/// A cell of the pattern list.
class PatternItemView : public AbstractItemView<PatternData>
{
  public:
    AbstractShopManager<PatternData>* ShopManager() const override;
    static void RegisterFields(engine::TypeBuilder<PatternItemView>& t) { RegisterBase(t); }
};

/// An empty base of shop cells, kept for scene data that names it.
class BaseAbstractShopItemView : public engine::Component
{
};
