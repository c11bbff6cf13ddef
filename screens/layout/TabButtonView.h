#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/PointerHandlers.h"

#include <functional>

/// One tab of a tab strip.
class TabButtonView : public engine::Component, public engine::IPointerClickHandler
{
  public:
    /// The active tab is drawn over the others (last child), an inactive one goes first; the views
    /// that are set follow the state.
    void UpdateUI(bool active, bool haveNewContent);

    void OnPointerClick(engine::PointerEventData& data) override;

    static void RegisterFields(engine::TypeBuilder<TabButtonView>& t);

    engine::Ref<engine::SceneObject> activeView;
    engine::Ref<engine::SceneObject> inActiveView;
    engine::Ref<engine::SceneObject> newSign;
    engine::Ref<engine::SceneObject> content;
    /// Run on a click when set.
    std::function<void()> OnClick;
};
