#pragma once

#include "core/save/EventNumber.h"
#include "engine/content/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"
#include "screens/hud/MoneyFlyerGenerator.h"
#include "screens/hud/StarsView.h"
#include "screens/hud/TextFormatView.h"
#include "screens/popups/Popup.h"
#include "screens/shop/AbstractCost.h"

#include <memory>
#include <string>

/// The result screen of a finished level: the model (or the new trophy), the stars counted up and the
/// coins taken plainly, multiplied for a rewarded video, or with the social-follow bonus.
class PopupGameResult : public Popup
{
  public:
    /// The video multiplier.
    enum class BuffCost : int
    {
        X2 = 2,
        X4 = 4,
    };

    /// Stored key of the count of plain takes since the last multiplied one.
    static constexpr const char* NoThankCountKey = "NoThankCount";
    /// Coins the social follow pays.
    static constexpr int InstagramBonus = 5000;
    /// Wait between the lit stars of the count-up (scaled time).
    static constexpr float StarDelay = 0.2f;

    /// The stored refusal counter.
    static std::shared_ptr<EventNumber<int>> NoThankCount();
    /// X2 until two refusals in a row, then X4.
    static BuffCost CurrentBuffCost();
    /// The placement and offer name of the current multiplier.
    static std::string AnalyticName();

    /// percentDone: the test area's stars (0 to 2); then the model's hammer, polish and size scores.
    virtual void Open(float percentDone, float percentHammer, float percentReflect,
                      float percentIncreaseSize);
    using Popup::Open;

    /// Takes the plain coins.
    void Sell();
    /// Takes the coins multiplied, after a rewarded video.
    void XAdsMoney();
    /// Takes the social-follow bonus.
    void XInstagramMoney();
    /// The common end of the three: the trophy room while trophies remain locked, else the next level.
    void TryShowTrophy();

    /// The star count-up of the result and game-over screens: one star for each model score of at least
    /// 0.98 (size, hammer, polish), then one per whole test star, each after a wait of StarDelay.
    static engine::Routine IECountStars(StarsView* starsView, float percentDone, float percentHammer,
                                        float percentReflect, float percentIncreaseSize);
    /// Shows the current model in the preview camera at its position plus the camera's default offset.
    static void PreviewModel(const engine::Vector3& cameraRotation);

    static void RegisterFields(engine::TypeBuilder<PopupGameResult>& t);

    engine::Ref<engine::Text> costView;
    engine::Ref<StarsView> starsView;
    engine::Ref<MoneyFlyerGenerator> moneyFlyerGenerator;
    engine::Ref<engine::Transform> moneyViewAnchor;
    engine::Ref<TextFormatView> textBtnXMoney;
    engine::Vector3 m_cameraRotation;
    engine::Ref<InstagrammCost> m_instagrammCost;
    engine::Ref<engine::SceneObject> m_instagrammButton;
    int money = 0;
    int star = 0;
};
