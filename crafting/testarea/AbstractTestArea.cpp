/*
 * Runs a test area from the handover of the model to the end of the level. `Setup` freezes the
 * ball, `MoveBall` places the camera and drops the model in, and `OnBallMoved` swaps the model for
 * the ball and turns input on. `OnLevelFinish` stops input, advances progress, saves the trophy
 * and raises `OnDone` once the feedback effect reports back. Shared services come from `Globals`
 * and are null-checked, and delayed steps resolve their reference to the area before using it.
 */
#include "crafting/testarea/AbstractTestArea.h"

#include "core/device/CameraScale.h"
#include "core/locator/Globals.h"
#include "core/save/DataStoreAge.h"
#include "core/state/GameData.h"
#include "crafting/camera/GameViewCamera.h"
#include "crafting/camera/GlowView.h"
#include "crafting/input/InputController.h"
#include "crafting/level/LevelsConfig.h"
#include "crafting/model/ModelController.h"
#include "crafting/model/ModelView.h"
#include "crafting/testarea/BallView.h"
#include "crafting/testarea/TrophyResultData.h"
#include "crafting/trophy/TrophiesShelfController.h"
#include "engine/core/Console.h"
#include "engine/motion/Tweens.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Screen.h"
#include "screens/effects/PopupFx.h"
#include "screens/popups/PopupManager.h"
#include "screens/tutorial/PopupTestTutorial.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace
{

Globals* Locator()
{
    return Globals::instance.Get();
}

/// A screen of the registry, or null (logged) when the scene has no registry or not that screen.
template <typename T> T* Screen(const char* name)
{
    Globals* globals = Locator();
    PopupManager* popups = globals ? globals->popupManager.Get() : nullptr;
    if (!popups)
        return nullptr;
    // `GetPopup` can throw; turning that into a warning and null leaves callers with a null check
    // only.
    try
    {
        return popups->GetPopup<T>();
    }
    catch (const std::exception& e)
    {
        engine::Console::LogWarning(std::string("Test area: no ") + name + " screen (" + e.what() + ")");
        return nullptr;
    }
}

/// Area stars as the finish reads them: a non-finite value is 0, anything else is kept to 0..2.
float SafeStars(float stars)
{
    // The finite test is needed because NaN compares false with both limits and would slip through
    // the clamp. Positive infinity gives 0, not 2.
    return std::isfinite(stars) ? std::clamp(stars, 0.f, 2.f) : 0.f;
}

} // namespace

engine::Vector3 AbstractTestArea::DefaultPosition() const
{
    const BallView* ball = ballView.Get();
    return ball ? ball->GetTransform()->Position() : GetTransform()->Position();
}

void AbstractTestArea::OnEnable()
{
    Initialize();
    engine::RenderSettings::SetFog(m_useFog);
}

void AbstractTestArea::OnDisable()
{
    DeInitialize();
}

void AbstractTestArea::OnDestroy()
{
    // The area's pending calls go with it: a restart or a reload must not finish a level that is gone.
    engine::Tweens::Kill(engine::TweenId(this));
    // The named id keeps the drop apart from the plain one, which `HideTutorial` kills to cancel a
    // delayed tutorial.
    engine::Tweens::Kill(engine::TweenId(this, "drop"));
    engine::Tweens::Kill(engine::TweenId(this, "finish"));
}

void AbstractTestArea::SetInputActive(bool active)
{
    if (::InputController* input = m_inputController.Get())
        input->SetIsInputActive(active);
}

void AbstractTestArea::Setup(ModelView* modelView)
{
    if (BallView* ball = ballView.Get())
    {
        // Kinematic, so the simulation does not pull the ball away from the spot where the model
        // is to land.
        if (engine::Rigidbody* body = ball->Rigidbody())
            body->SetIsKinematic(true);
    }
    else
        engine::Console::LogError("Test area: no ball view; the model cannot be handed over");
    MoveBall(modelView);
}

void AbstractTestArea::MoveBall(ModelView* model)
{
    Globals* globals = Locator();
    if (GlowView* glow = globals ? globals->glowView.Get() : nullptr)
        glow->Hide();
    BallView* ball = ballView.Get();
    // Hidden while the model travels to the same spot; `OnBallMoved` shows it again.
    if (ball)
        ball->GetSceneObject()->SetActive(false);

    if (GameViewCamera* camera = globals ? globals->gameViewCamera.Get() : nullptr; camera && camView)
    {
        const engine::Transform* pose = camView->GetTransform();
        camera->SetPosition(pose->Position());
        camera->SetRotation(pose->Rotation());
        // The test for a positive value also protects the division by `Ppu` below.
        if (CameraScale* scale = camView->GetComponent<CameraScale>(); scale && scale->Ppu() > 0)
        {
            if (CameraScale* own = camera->GetComponent<CameraScale>())
            {
                own->SetPpu(scale->Ppu());
                own->SetCameraFieldOfView();
            }
            else
            {
                // Without a `CameraScale` of its own the camera gets a value worked out here:
                // horizontal resolution over aspect is a height in pixels, and dividing by `Ppu`
                // turns it into units. On a 1080 by 1920 screen with a resolution of 1080 and a
                // `Ppu` of 100, the aspect is 0.5625, the height 1920 and the result 19.2.
                const float aspect = static_cast<float>(engine::Screen::Width()) /
                                     static_cast<float>(engine::Screen::Height());
                camera->SetFov(static_cast<float>(scale->_horizontalResolution) / aspect /
                               static_cast<float>(scale->Ppu()));
            }
        }
    }

    // By now the camera is in place, but without a model neither the ball nor the input is
    // switched on here.
    if (!model)
    {
        engine::Console::LogError("Test area: no model to move in");
        return;
    }
    // No drop in this mode: the swap happens within this call, and it is the one path that passes
    // false for `changeTransform`.
    if (m_moveForce)
    {
        OnBallMoved(model, false);
        return;
    }
    engine::Transform* modelTransform = model->GetTransform();
    if (m_isUsingBallScaleAndRotation && ball)
    {
        // Matched before the drop, so the model already travels with the ball's local rotation and
        // scale.
        modelTransform->SetLocalRotation(ball->GetTransform()->LocalRotation());
        modelTransform->SetLocalScale(ball->GetTransform()->LocalScale());
    }
    // Read once and used as the end of the drop; the start is this point plus the offset. With an
    // offset of (0, 3, 0) the model starts 3 units above the spot and comes down onto it.
    const engine::Vector3 p = DefaultPosition();
    if (ball)
        ball->GetTransform()->SetPosition(p);
    modelTransform->SetPosition(p + m_startPositionOffset);

    engine::TweenPtr drop = engine::Tweens::Move(modelTransform, p, std::max(0.f, m_movingTime));
    // Without a tween there is no completion callback, so the swap is made directly; otherwise the
    // ball would stay hidden.
    if (!drop)
    {
        OnBallMoved(model, true);
        return;
    }
    if (!m_animationCurve.Keys().empty())
        drop->SetEase(m_animationCurve);
    drop->SetId(engine::TweenId(this, "drop"));
    // The callback holds references and resolves them when it runs, since the area may be gone by
    // then; in that case nothing happens.
    engine::Ref<AbstractTestArea> self(this);
    engine::Ref<ModelView> moved(model);
    drop->OnComplete(
        [self, moved]
        {
            if (AbstractTestArea* area = self.Get())
                area->OnBallMoved(moved.Get(), true);
        });
}

void AbstractTestArea::OnBallMoved(ModelView* model, bool changeTransform)
{
    ShowTutorial(true);
    BallView* ball = ballView.Get();
    if (ball)
    {
        // The ball copies the model before it is shown and before the model is hidden, so the two
        // change places within one call.
        ball->CloneOf(model, changeTransform);
        ball->GetSceneObject()->SetActive(true);
    }
    if (model)
        model->GetSceneObject()->SetActive(false);
    // Input comes last, so the player cannot act before the ball has taken the model's place.
    SetInputActive(true);
}

void AbstractTestArea::ShowTutorial(bool force)
{
    // Also covers a delayed call that comes due after the level has ended.
    if (m_isLevelEnded)
        return;
    if (force)
    {
        if (PopupTestTutorial* tutorial = Screen<PopupTestTutorial>("PopupTestTutorial"))
            tutorial->Open();
        return;
    }
    // The unforced form waits `TutorialDelay` and then calls this method again with force, so the
    // level-ended test is repeated at that moment.
    engine::Ref<AbstractTestArea> self(this);
    engine::TweenPtr delayed = engine::Tweens::DelayedCall(TutorialDelay,
                                                           [self]
                                                           {
                                                               if (AbstractTestArea* area = self.Get())
                                                                   area->ShowTutorial(true);
                                                           });
    if (delayed)
        delayed->SetId(engine::TweenId(this));
}

void AbstractTestArea::HideTutorial()
{
    // The pending call is killed first, so it cannot reopen the tutorial after it has been closed.
    engine::Tweens::Kill(engine::TweenId(this));
    if (PopupTestTutorial* tutorial = Screen<PopupTestTutorial>("PopupTestTutorial"))
        tutorial->Close();
}

void AbstractTestArea::OnLevelFinish(float stars)
{
    if (m_isFinishing)
    {
        engine::Console::LogWarning("Test area: the finish already ran; this one is ignored");
        return;
    }
    // Set before any other work, so a second finish arriving during this one or after it changes
    // nothing.
    m_isFinishing = true;
    stars = SafeStars(stars);
    // Must precede the steps below: from here on `ShowTutorial` returns at once.
    m_isLevelEnded = true;
    HideTutorial();
    SetInputActive(false);

    // With a restarted level id of 0 or more, the level index moves on only if the current level
    // has no trophy data yet. The test runs before `SaveTrophy`, so it sees the trophies as they
    // were before this finish.
    if (GameData::RestartedLevelID >= 0)
    {
        const Globals* globals = Locator();
        const ::LevelsConfig* levels = globals ? globals->LevelsConfig() : nullptr;
        const Level* level = levels ? levels->CurrentLevel() : nullptr;
        if (level && !GameData::GetTrophyData(level->m_level_id))
            GameData::LeveIndex()->SetValue(GameData::LeveIndex()->Value() + 1);
    }

    // A failed record is logged and the finish goes on, so listeners of `OnDone` are still told.
    try
    {
        SaveTrophy();
    }
    catch (const std::exception& e)
    {
        engine::Console::LogError(std::string("Test area: the trophy record failed: ") + e.what());
    }

    engine::Ref<AbstractTestArea> self(this);
    auto done = [self, stars]
    {
        if (AbstractTestArea* area = self.Get())
            area->RaiseDone(stars);
    };
    // With the effect screen, `OnDone` waits until the effect calls `done`; without it, the event
    // is raised within this call. The stars are already limited to 2, so the first argument is
    // true only for a full score.
    if (PopupFx* fx = Screen<PopupFx>("PopupFx"))
        fx->ShowFeedbackFX(stars >= 2.f, done);
    else
        done();
}

void AbstractTestArea::RaiseDone(float stars)
{
    OnDone.Raise(stars);
}

void AbstractTestArea::SaveTrophy()
{
    TrophyResultData data;
    if (const BallView* ball = ballView.Get())
    {
        data.MeshFilter = ball->meshFilter;
        data.MeshRenderer = ball->meshRenderer;
    }
    // The count and the success flag both come from `TotalStars`, not from the value given to
    // `OnLevelFinish`.
    data.StarsCount = GetStarsCount();
    const Globals* globals = Locator();
    if (const ::LevelsConfig* levels = globals ? globals->LevelsConfig() : nullptr)
    {
        data.LevelId = levels->CurrentLevelID();
        if (const Level* level = levels->CurrentLevel())
            data.LevelName = level->m_level_id;
    }
    // The cast cuts off the fraction, so 1.9 becomes 1 and is no success, although `GetStarsCount`
    // rounds the same 1.9 up to 2.
    data.IsTrophySuccess = static_cast<int>(SafeStars(TotalStars())) == 2;
    if (TrophiesShelfController* shelf = globals ? globals->trophiesShelfController.Get() : nullptr)
    {
        // A trophy that cannot be kept must not cost the level's progress: the save is written anyway.
        try
        {
            shelf->SaveTrophy(data);
        }
        catch (const std::exception& e)
        {
            engine::Console::LogError(std::string("Test area: the trophy could not be kept: ") + e.what());
        }
    }
    else
        engine::Console::LogWarning("Test area: no trophy room; the trophy is not kept");
    if (!DataStoreAge::SaveData(true))
        engine::Console::LogError("Test area: the game save could not be written after the level");
}

int AbstractTestArea::GetStarsCount() const
{
    // The area's share is rounded up to 0, 1 or 2, and each of the three work scores at or above
    // the threshold adds one, so the result lies in 0..5. For example, 1.2 stars give 2, and two
    // good work scores make it 4. Without a model controller there is no bonus.
    int count = static_cast<int>(std::ceil(SafeStars(TotalStars())));
    const Globals* globals = Locator();
    if (const ModelController* controller = globals ? globals->modelController.Get() : nullptr)
    {
        for (const float score :
             {controller->PercentHammer(), controller->PercentScale(), controller->PercentReflect()})
            if (score >= WorkBonusThreshold)
                ++count;
    }
    return count;
}

void AbstractTestArea::RegisterFields(engine::TypeBuilder<AbstractTestArea>& t)
{
    t.Field("m_inputController", &AbstractTestArea::m_inputController);
    t.Field("ballView", &AbstractTestArea::ballView);
    t.Field("camView", &AbstractTestArea::camView);
    t.Field("m_isUsingBallScaleAndRotation", &AbstractTestArea::m_isUsingBallScaleAndRotation);
    t.Field("m_useFog", &AbstractTestArea::m_useFog);
    t.Field("m_moveForce", &AbstractTestArea::m_moveForce);
    t.Field("m_startPositionOffset", &AbstractTestArea::m_startPositionOffset);
    t.Field("m_movingTime", &AbstractTestArea::m_movingTime);
    t.Field("m_animationCurve", &AbstractTestArea::m_animationCurve);
    t.Field("m_isStarsCalculationCompleted", &AbstractTestArea::m_isStarsCalculationCompleted);
    t.Field("m_isLevelEnded", &AbstractTestArea::m_isLevelEnded);
    t.Property("TotalStars", &AbstractTestArea::TotalStars);
    t.Method("SaveTrophy", &AbstractTestArea::SaveTrophy);
}
