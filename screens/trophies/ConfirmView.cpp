/*
 * Asks a yes/no question and passes the answer to a function supplied by the caller. Open stores
 * that function, resets the visuals, starts the two tweens and only then activates the object; a
 * button press reports through onResult and hides it again.
 */
#include "screens/trophies/ConfirmView.h"

#include "core/ui/ObjectExtensions.h"
#include "engine/motion/Tweens.h"
#include "engine/object/SceneObject.h"

namespace
{
void Ease(engine::Tween& tween, const engine::AnimationCurve& curve)
{
    // An empty curve leaves the tween with its own default easing.
    if (curve.KeyCount() > 0)
        tween.SetEase(curve);
}
} // namespace

void ConfirmView::Open(ResultAction action)
{
    onResult = std::move(action);
    if (engine::UiImage* background = m_backgroundImage.Get())
    {
        ObjectExtensions::SetAlpha(*background, 0.f);
        // The tween's lambdas hold a Ref, so once the image is gone the getter gives 0 and the
        // setter does nothing.
        engine::Ref<engine::UiImage> image(background);
        auto fade = engine::Tweens::To([image] { return image ? image->GetColor().a : 0.f; },
                                       [image](float a)
                                       {
                                           if (engine::UiImage* target = image.Get())
                                               ObjectExtensions::SetAlpha(*target, a);
                                       },
                                       m_targetAlpha, m_duration);
        fade->SetTarget(background);
        Ease(*fade, m_animationCurve);
    }
    if (engine::Transform* content = m_contentTransform.Get())
    {
        content->SetLocalScale({0.f, 0.f, 0.f});
        Ease(*engine::Tweens::Scale(content, 1.f, m_duration), m_animationCurve);
    }
    GetSceneObject()->SetActive(true);
}

void ConfirmView::OnButtonClick(bool result)
{
    // The action runs while the overlay is still active, and stays stored until the next Open
    // replaces it.
    if (onResult)
        onResult(result);
    GetSceneObject()->SetActive(false);
}

void ConfirmView::RegisterFields(engine::TypeBuilder<ConfirmView>& t)
{
    t.Field("m_backgroundImage", &ConfirmView::m_backgroundImage);
    t.Field("m_contentTransform", &ConfirmView::m_contentTransform);
    t.Field("m_duration", &ConfirmView::m_duration);
    t.Field("m_animationCurve", &ConfirmView::m_animationCurve);
    t.Field("m_targetAlpha", &ConfirmView::m_targetAlpha);
    t.Method("OnButtonClick", &ConfirmView::OnButtonClick);
}
