#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/UiImage.h"

class BonusData;

/// The bonus offer in the navigation bar: a button, and after the first levels a panel with the bonus
/// model's pictures.
class BonusView : public engine::Component
{
  public:
    /// Offer name of the analytics and the rewarded-video placement.
    static constexpr const char* AnalyticName = "bonus_level";

    /// Fills the images from the level's bonus offer.
    void UpdateView(const BonusData* bonusData);
    /// Shows the panel (once: a shown panel sends nothing again).
    void ShowPopup();
    /// Hides the panel (once: a hidden panel sends nothing).
    void HidePopup();
    void ShowButton();
    void HideButton();
    /// The offer's buttons: the navigation bar starts the bonus level.
    void StartBonusLevel();

    static void RegisterFields(engine::TypeBuilder<BonusView>& t);

    engine::Ref<engine::SceneObject> m_rootPopup;
    engine::Ref<engine::SceneObject> m_rootButton;
    engine::Ref<engine::UiImage> m_colorSprite;
    engine::Ref<engine::UiImage> m_foilSprite;
    engine::Ref<engine::UiImage> m_patternSprite;
    engine::Ref<engine::UiImage> m_ordinarySprite;
    engine::Ref<engine::UiImage> m_bonusSprite;
    engine::Ref<engine::UiImage> m_buttonSprite;
};
