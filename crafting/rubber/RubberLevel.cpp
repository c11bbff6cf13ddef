/*
 * Runs one wire-cutting level from its first cut to the closing bounce. Initialize hooks the
 * tutorial to the input and starts Play, which counts the wires and listens to the cut service.
 * Each cut reaches OnCut, which lowers the shared count, updates the progress bar and reports the
 * finish at the last wire. Play waits for that count to reach zero, then switches the cut service
 * off and plays the particles and the bounce. DeInitialize drops the subscriptions and stops Play
 * wherever it is.
 */
#include "crafting/rubber/RubberLevel.h"

#include "core/locator/Globals.h"
#include "crafting/camera/CoroutineUtility.h"
#include "crafting/input/InputController.h"
#include "crafting/rubber/CutService.h"
#include "crafting/wire/WireController.h"
#include "engine/core/Console.h"
#include "engine/motion/ParticleSystem.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "screens/hud/StepProgressView.h"
#include "screens/menu/PopupNav.h"
#include "screens/popups/PopupManager.h"
#include "screens/tutorial/PopupTestTutorial.h"

#include <exception>
#include <string>

namespace
{
// Gives null both without a popup manager and when the lookup throws, so a missing screen costs a
// warning and not the level. Callers must test the result.
template <typename T> T* Screen()
{
    Globals* globals = Globals::instance.Get();
    PopupManager* popups = globals ? globals->popupManager.Get() : nullptr;
    if (!popups)
        return nullptr;
    try
    {
        return popups->GetPopup<T>();
    }
    catch (const std::exception& e)
    {
        engine::Console::LogWarning(std::string("Wire area: ") + e.what());
        return nullptr;
    }
}
} // namespace

void RubberLevel::RegisterFields(engine::TypeBuilder<RubberLevel>& t)
{
    t.Field("m_winParticles", &RubberLevel::m_winParticles);
    t.Field("m_bounceAnim", &RubberLevel::m_bounceAnim);
    t.Field("m_cutService", &RubberLevel::m_cutService);
    t.Field("m_object2CutTransform", &RubberLevel::m_object2CutTransform);
    t.Field("m_progress", &RubberLevel::m_progress);
    t.Field("m_wiresCount", &RubberLevel::m_wiresCount);
}

void RubberLevel::Initialize()
{
    if (PopupTestTutorial* tutorial = Screen<PopupTestTutorial>())
        tutorial->InitializeTutorial(false);
    if (::InputController* input = m_inputController.Get())
    {
        m_downToken = input->SubscribeInputDown([this] { HideTutorial(); });
        m_upToken = input->SubscribeInputUp([this] { ShowTutorial(false); });
    }
    m_play = StartRoutine(Play());
}

void RubberLevel::DeInitialize()
{
    if (::InputController* input = m_inputController.Get())
    {
        input->UnsubscribeInputDown(m_downToken);
        input->UnsubscribeInputUp(m_upToken);
    }
    m_downToken = m_upToken = 0;
    // The handler captures this level, so it must not stay subscribed once the level is torn down,
    // even if Play was stopped halfway.
    if (CutService* service = m_cutService.Get())
        service->Cutted.Remove(m_cutToken);
    m_cutToken = 0;
    StopRoutine(m_play);
}

void RubberLevel::OnCut(WireController* wire)
{
    (void)wire;
    // Keeps the division below away from zero and stops a further cut from finishing the level
    // twice.
    if (m_wiresTotal <= 0 || m_wiresCount <= 0)
        return;
    --m_wiresCount;
    // With four wires the first cut gives 1 - 3/4 = 0.25. The last gives 1 - 0/4, exactly 1, so
    // the finish test does not suffer from rounding.
    m_progress = 1.f - static_cast<float>(m_wiresCount) / static_cast<float>(m_wiresTotal);
    if (PopupNav* nav = Screen<PopupNav>())
        if (StepProgressView* bar = nav->stepProgressView.Get())
            bar->SetPercent(m_progress);
    if (m_progress >= 1.f)
        OnLevelFinish(TotalStars());
}

engine::Routine RubberLevel::Play()
{
    CutService* service = m_cutService.Get();
    if (service)
        service->SetEnabled(true);
    // Only wires active and enabled at this moment count; one switched on later is not in the
    // total. Counting comes before subscribing, so OnCut works with a ready total.
    m_wiresTotal = 0;
    for (WireController* wire : GetSceneObject()->GetComponentsInChildren<WireController>())
        if (wire->IsActiveAndEnabled())
            ++m_wiresTotal;
    m_progress = 0.f;
    m_wiresCount = m_wiresTotal;
    if (m_wiresTotal == 0)
    {
        // Nothing to cut: the object is already free, which is full marks rather than a level that
        // can never end.
        engine::Console::LogWarning("Wire area '" + GetSceneObject()->Name() +
                                    "' has no wires: the level finishes at once");
        m_progress = 1.f;
        OnLevelFinish(TotalStars());
    }
    else if (service)
        m_cutToken = service->Cutted.Add([this](WireController* wire) { OnCut(wire); });
    else
        engine::Console::LogError("Wire area '" + GetSceneObject()->Name() + "' has no cut service");

    // OnCut reports the finish from within the cut event; this loop sees the zero count only when
    // it next resumes, so the effects below come after the report.
    while (m_wiresCount > 0)
        co_await engine::WaitForNextFrame{};
    if (service)
    {
        // Unsubscribes before the service is disabled, whose OnDisable destroys the loose pieces
        // and hides the knife.
        service->Cutted.Remove(m_cutToken);
        m_cutToken = 0;
        service->SetEnabled(false);
    }

    for (const auto& ref : m_winParticles)
        if (engine::ParticleSystem* particles = ref.Get())
        {
            particles->GetSceneObject()->SetActive(true);
            particles->Play();
        }

    const float duration = m_bounceAnim.LastKeyTime();
    // The animation works on its own copies of the reference and the curve, and skips the scaling
    // if the object is gone.
    engine::Ref<engine::Transform> object = m_object2CutTransform;
    const engine::AnimationCurve curve = m_bounceAnim;
    engine::Routine bounce = CoroutineUtility::LerpCoroutine(
        [object, curve](float t)
        {
            // The curve's value becomes the local scale itself and does not multiply the old one:
            // 1.2 sets (1.2, 1.2, 1.2).
            if (object)
                object->SetLocalScale(engine::Vector3(1.f, 1.f, 1.f) * curve.Evaluate(t));
        },
        duration);
    co_await bounce;
    m_bounceDone = true;
}
