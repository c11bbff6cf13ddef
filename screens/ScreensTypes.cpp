/*
 * Enters the components and popups of the screens folder, with a few nested value types, into the
 * engine's type registry. Each entry ties a C++ type to a text name and, for components, to the
 * base it extends. The list runs once from top to bottom, and a base that is itself registered
 * here stands above the types that extend it. It keeps no state of its own; a type's fields and
 * callable methods are described in that type's RegisterFields.
 */
#include "screens/ScreensTypes.h"

#include "engine/content/TypeRegistry.h"
#include "screens/chest/Chest3DView.h"
#include "screens/chest/ChestView.h"
#include "screens/chest/ItemReceiveView.h"
#include "screens/chest/Place3DToUiArea.h"
#include "screens/chest/UiChestView.h"
#include "screens/effects/PopupFx.h"
#include "screens/hud/ANoticeView.h"
#include "screens/hud/AStarView.h"
#include "screens/hud/LevelBarView.h"
#include "screens/hud/LevelView.h"
#include "screens/hud/MoneyFlyer.h"
#include "screens/hud/MoneyFlyerGenerator.h"
#include "screens/hud/MoneyView.h"
#include "screens/hud/NotificationView.h"
#include "screens/hud/ReplayCoinsView.h"
#include "screens/hud/ResultProgressBar.h"
#include "screens/hud/StarsView.h"
#include "screens/hud/StepProgressView.h"
#include "screens/hud/TextFormatView.h"
#include "screens/hud/UIProgressBar.h"
#include "screens/layout/ButtonNoThank.h"
#include "screens/layout/ButtonShowCheat.h"
#include "screens/layout/ButtonSpeed.h"
#include "screens/layout/ButtonSwitchVibrate.h"
#include "screens/layout/LabelValueView.h"
#include "screens/layout/MoveController.h"
#include "screens/layout/Padinator.h"
#include "screens/layout/PreviewRect.h"
#include "screens/layout/TabButtonView.h"
#include "screens/layout/TabsButtonView.h"
#include "screens/menu/BonusView.h"
#include "screens/menu/HelpTexElement.h"
#include "screens/menu/HelpTextView.h"
#include "screens/menu/ListStageMenuView.h"
#include "screens/menu/PopupGame.h"
#include "screens/menu/PopupMenu.h"
#include "screens/menu/PopupNav.h"
#include "screens/menu/StageView.h"
#include "screens/popups/Popup.h"
#include "screens/popups/PopupBuy.h"
#include "screens/popups/PopupChest.h"
#include "screens/popups/PopupChestRoom.h"
#include "screens/popups/PopupDebug.h"
#include "screens/popups/PopupGameOver.h"
#include "screens/popups/PopupGameResult.h"
#include "screens/popups/PopupManager.h"
#include "screens/popups/PopupSettings.h"
#include "screens/popups/PopupShop.h"
#include "screens/progress/PopupProgress.h"
#include "screens/trophies/Carousel.h"
#include "screens/trophies/ConfirmView.h"
#include "screens/trophies/PopupRestartTrophy.h"
#include "screens/trophies/PopupTrophies.h"
#include "screens/trophies/ToggleView.h"

#include "screens/stacked/AbstractPopupController.h"
#include "screens/stacked/CameraBlur.h"
#include "screens/stacked/GameInfoPopup.h"
#include "screens/stacked/Popup.h"
#include "screens/stacked/PopupContainer.h"
#include "screens/stacked/SettingsPopup.h"
#include "screens/stacked/SuperImage.h"
#include "screens/tutorial/PopupTestTutorial.h"

namespace screens
{

// To add a type, include its header and add one line with the C++ type, its direct base and its
// name. The text name is independent of the C++ identifier: renaming a class leaves the string as
// it was, and changing the string changes the name under which the type is registered. The gift
// classes of the chest cells have no entry, since they are plain objects handed over in code and
// not components.
void RegisterScreensTypes()
{
    using engine::Component;
    using engine::TypeRegistry;

    // Value types nested in a component: they take no base argument, and their names join owner
    // and type with a dot. They come before their owners, so UIProgressBar.Padding is already
    // known when UIProgressBar is registered further down.
    TypeRegistry::Register<UIProgressBar::Padding>("UIProgressBar.Padding");
    TypeRegistry::Register<Padinator::ConditionInfo>("Padinator.ConditionInfo");
    TypeRegistry::Register<Padinator::Pad>("Padinator.Pad");

    // The base of the popup entries that follow, so it has to stay above them. Inside this
    // namespace the bare name Popup means this class; the stacked popups use a different class
    // that happens to share the name.
    TypeRegistry::Register<Popup, Component>("Popup");
    TypeRegistry::Register<PopupManager, Component>("PopupManager");
    TypeRegistry::Register<PopupMenu, Popup>("PopupMenu");
    TypeRegistry::Register<PopupGame, Popup>("PopupGame");
    TypeRegistry::Register<PopupNav, Popup>("PopupNav");
    TypeRegistry::Register<PopupChest, Popup>("PopupChest");
    TypeRegistry::Register<PopupChestRoom, Popup>("PopupChestRoom");
    // The chest parts extend Component directly, although they sit among popups. The second
    // template argument has to agree with the class declaration: Chest3DView derives from
    // engine::Component and PopupFx from Popup, and their lines say the same.
    TypeRegistry::Register<ItemReceiveView, Component>("ItemReceiveView");
    TypeRegistry::Register<UiChestView, Component>("UiChestView");
    TypeRegistry::Register<Place3DToUiArea, Component>("Place3DToUiArea");
    TypeRegistry::Register<Chest3DView, Component>("Chest3DView");
    TypeRegistry::Register<ChestView, Component>("ChestView");
    TypeRegistry::Register<PopupSettings, Popup>("PopupSettings");
    TypeRegistry::Register<PopupShop, Popup>("PopupShop");
    TypeRegistry::Register<PopupProgress, Popup>("PopupProgress");
    TypeRegistry::Register<PopupDebug, Popup>("PopupDebug");
    TypeRegistry::Register<PopupBuy, Popup>("PopupBuy");
    TypeRegistry::Register<PopupTrophies, Popup>("PopupTrophies");
    TypeRegistry::Register<PopupRestartTrophy, Popup>("PopupRestartTrophy");
    // These three come from the trophies folder but are parts placed on a screen, not popups, so
    // their base is Component. The folder of a header does not decide the base.
    TypeRegistry::Register<ConfirmView, Component>("ConfirmView");
    TypeRegistry::Register<Carousel, Component>("Carousel");
    TypeRegistry::Register<ToggleView, Component>("ToggleView");
    TypeRegistry::Register<BonusView, Component>("BonusView");
    TypeRegistry::Register<PopupGameResult, Popup>("PopupGameResult");
    TypeRegistry::Register<PopupGameOver, Popup>("PopupGameOver");
    // An effects overlay that is a Popup by type, though its operations do not open it. It still
    // needs Popup as its base here, because that is what the class extends.
    TypeRegistry::Register<PopupFx, Popup>("PopupFx");
    TypeRegistry::Register<PopupTestTutorial, Popup>("PopupTestTutorial");
    TypeRegistry::Register<HelpTexElement, Component>("HelpTexElement");
    TypeRegistry::Register<HelpTextView, Component>("HelpTextView");
    TypeRegistry::Register<StageView, Component>("StageView");
    TypeRegistry::Register<ListStageMenuView, Component>("ListStageMenuView");

    TypeRegistry::Register<UIProgressBar, Component>("UIProgressBar");
    TypeRegistry::Register<StepProgressView, Component>("StepProgressView");
    TypeRegistry::Register<AStarView, Component>("AStarView");
    TypeRegistry::Register<StarsView, Component>("StarsView");
    TypeRegistry::Register<ResultProgressBar, Component>("ResultProgressBar");
    TypeRegistry::Register<LevelBarView, Component>("LevelBarView");
    TypeRegistry::Register<LevelView, Component>("LevelView");
    TypeRegistry::Register<MoneyView, Component>("MoneyView");
    TypeRegistry::Register<ReplayCoinsView, Component>("ReplayCoinsView");
    // MoneyFlyer and ANoticeView are the two entries in this list with ObjPooler as their base,
    // while the generator and the notification view beside them extend Component. Check the base
    // when copying a neighbouring line.
    TypeRegistry::Register<MoneyFlyer, ObjPooler>("MoneyFlyer");
    TypeRegistry::Register<MoneyFlyerGenerator, Component>("MoneyFlyerGenerator");
    TypeRegistry::Register<ANoticeView, ObjPooler>("ANoticeView");
    TypeRegistry::Register<NotificationView, Component>("NotificationView");
    TypeRegistry::Register<TextFormatView, Component>("TextFormatView");

    TypeRegistry::Register<Padinator, Component>("Padinator");
    TypeRegistry::Register<TabButtonView, Component>("TabButtonView");
    TypeRegistry::Register<TabsButtonView, Component>("TabsButtonView");
    TypeRegistry::Register<LabelValueView, Component>("LabelValueView");
    TypeRegistry::Register<ButtonSpeed, Component>("ButtonSpeed");
    TypeRegistry::Register<ButtonNoThank, Component>("ButtonNoThank");
    TypeRegistry::Register<ButtonSwitchVibrate, Component>("ButtonSwitchVibrate");
    TypeRegistry::Register<ButtonShowCheat, Component>("ButtonShowCheat");
    TypeRegistry::Register<MoveController, Component>("MoveController");
    TypeRegistry::Register<PreviewRect, Component>("PreviewRect");

    // The stacked popups.
    TypeRegistry::Register<Velmar::Popup, Component>("Velmar.Popup");
    // A component beside the stacked popups and not one of them: its base is Component, while
    // SettingsPopup and GameInfoPopup below extend Velmar::Popup.
    TypeRegistry::Register<PopupContainer, Component>("PopupContainer");
    // Another nested value type without a base, placed just before the component that owns it.
    TypeRegistry::Register<AbstractPopupController::Events>("AbstractPopupController.Events");
    // Must precede PopupController, which names it as its base on the next line.
    TypeRegistry::Register<AbstractPopupController, Component>("AbstractPopupController");
    TypeRegistry::Register<PopupController, AbstractPopupController>("PopupController");
    // Extends the engine's own image component, so it can stand wherever a UiImage is expected.
    TypeRegistry::Register<SuperImage, engine::UiImage>("SuperImage");
    TypeRegistry::Register<CameraBlur, Component>("CameraBlur");
    // The qualified base matters: a bare Popup would name the other popup class, which these two
    // do not extend.
    TypeRegistry::Register<SettingsPopup, Velmar::Popup>("SettingsPopup");
    TypeRegistry::Register<GameInfoPopup, Velmar::Popup>("GameInfoPopup");
}

} // namespace screens
