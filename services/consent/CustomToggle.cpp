/*
 * Runs an on/off switch whose check mark slides sideways and whose background changes sprite.
 * OnEnable works out the two positions, OnStart applies the initial state, and each tap flips it
 * through SetIsOn, which stores the state, notifies listeners and then redraws through SetValue.
 */
#include "services/consent/CustomToggle.h"

#include "engine/object/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace GDPR
{

void CustomToggle::RegisterFields(engine::TypeBuilder<CustomToggle>& t)
{
    t.Field("rectTransform", &CustomToggle::rectTransform);
    t.Field("checkMark", &CustomToggle::checkMark);
    t.Field("background", &CustomToggle::background);
    t.Field("enabledSprite", &CustomToggle::enabledSprite);
    t.Field("disabledSprite", &CustomToggle::disabledSprite);
    t.Field("targetPosition", &CustomToggle::targetPosition);
    t.Field("enabledPosition", &CustomToggle::enabledPosition);
    t.Field("disabledPosition", &CustomToggle::disabledPosition);
    t.Field("isOn", &CustomToggle::isOn);
    t.Field("onValueChanged", &CustomToggle::onValueChanged);
}

void CustomToggle::OnEnable()
{
    engine::RectTransform* own = rectTransform.Get();
    if (!own)
        own = GetSceneObject()->GetComponent<engine::RectTransform>();
    if (!own)
        return;
    const engine::Rect rect = own->GetRect();
    // This is how far a square mark as high as the control can move from the centre before
    // touching the edge: 100 by 40 gives 30, so x is 30 when on and -30 when off.
    targetPosition = (rect.width - rect.height) * 0.5f;
    const float y =
        checkMark ? checkMark->GetSceneObject()->GetComponent<engine::RectTransform>()->AnchoredPosition().y
                  : 0.f;
    enabledPosition = {targetPosition, y};
    disabledPosition = {-targetPosition, y};
}

void CustomToggle::OnStart()
{
    // Listeners hear the initial value too, not only later changes.
    SetIsOn(isOn);
}

void CustomToggle::SetIsOn(bool value)
{
    isOn = value;
    onValueChanged.Invoke(value);
    SetValue(value);
}

// Changes only the visuals; isOn and the listeners are left to SetIsOn.
void CustomToggle::SetValue(bool value)
{
    if (checkMark)
        if (auto* rect = checkMark->GetSceneObject()->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition(value ? enabledPosition : disabledPosition);
    if (background)
        background->SetSprite(value ? enabledSprite : disabledSprite);
}

void CustomToggle::OnPointerClick(engine::PointerEventData&)
{
    SetIsOn(!isOn);
}

} // namespace GDPR
