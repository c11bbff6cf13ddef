/*
 * Fills a star counter's text and bar and switches the whole cell on or off. A missing text or bar
 * is skipped, and the cell still appears.
 */
#include "screens/shop/ShopCollectStarCellView.h"

#include "engine/core/Text.h"
#include "engine/object/SceneObject.h"

void ShopCollectStarCellView::Show(int current, int maxStar)
{
    // 3 stars of 12 read "3/12" and set the bar to 0.25; an integer division would give 0.
    if (engine::Text* text = textView.Get())
        text->SetText(engine::Format("{0}/{1}", current, maxStar));
    // A goal of 0 divides as floating point does; the bar clamps what it gets.
    if (UIProgressBar* bar = uIProgressBar.Get())
        bar->SetPercent(static_cast<float>(static_cast<double>(current) / static_cast<double>(maxStar)));
    GetSceneObject()->SetActive(true);
}

void ShopCollectStarCellView::Hide()
{
    GetSceneObject()->SetActive(false);
}

void ShopCollectStarCellView::RegisterFields(engine::TypeBuilder<ShopCollectStarCellView>& t)
{
    t.Field("textView", &ShopCollectStarCellView::textView);
    t.Field("uIProgressBar", &ShopCollectStarCellView::uIProgressBar);
}
