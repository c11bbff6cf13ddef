/*
 * Drives one ball through the crafting steps, from creating its model out of a template to handing
 * the test result on. Show builds the model and starts at IncreaseSize; OnUpdate then turns the
 * pointer into a clamped control point and a camera ray, which feed growing, painting and the
 * tools. Hammer and sandpaper answer through their OnHit events, bound one tool at a time, and the
 * handlers report progress to the step bar. Reaching full progress clears the surface but does not
 * change the step: NextStep does that, undoing the old step's setup before or while preparing the
 * next. Scene objects are looked up through Globals at each use and may be absent.
 */
#include "crafting/model/ModelController.h"

#include "core/config/GlobalConfig.h"
#include "core/locator/Globals.h"
#include "core/review/RateUsService.h"
#include "core/state/GameData.h"
#include "crafting/camera/GameViewCamera.h"
#include "crafting/camera/GlowView.h"
#include "crafting/flow/GameManager.h"
#include "crafting/flow/LevelScreens.h"
#include "crafting/level/LevelsConfig.h"
#include "crafting/testarea/AbstractTestArea.h"
#include "crafting/testarea/TestAreaManager.h"
#include "crafting/tools/MyVibratorManager.h"
#include "crafting/tools/SprayView.h"
#include "crafting/tools/ToolView.h"
#include "crafting/views/ControlPointView.h"
#include "crafting/views/OutlineView.h"
#include "crafting/views/PaperPeelView.h"
#include "crafting/views/PaperView.h"
#include "crafting/views/PreviewArea.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/object/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "screens/effects/PopupFx.h"
#include "screens/hud/NotificationView.h"
#include "screens/hud/StepProgressView.h"
#include "screens/menu/HelpTextView.h"
#include "screens/menu/PopupGame.h"
#include "screens/menu/PopupNav.h"
#include "screens/progress/PopupProgress.h"
#include "screens/shop/ShopPatternManager.h"
#include "services/ads/Mediation.h"
#include "services/analytics/Analytics.h"

#include <algorithm>
#include <cmath>

using engine::Quaternion;
using engine::Ray;
using engine::Vector3;

namespace
{
Globals* Locator()
{
    return Globals::instance.Get();
}

// Takes a pointer to a Globals member, so one helper serves the scene references used here. The
// result is null both when there is no Globals and when the reference resolves to nothing, which
// is why callers test it before use.
template <typename T> T* Get(engine::Ref<T> Globals::*member)
{
    Globals* globals = Locator();
    return globals ? (globals->*member).Get() : nullptr;
}

int LevelIndex()
{
    return GameData::LeveIndex()->Value();
}

// False when there is no pattern manager, so the Pod step then has to be worked through like one
// with a chosen pattern.
bool IsDefaultPattern()
{
    ShopPatternManager* patterns = Get(&Globals::shopPatternManager);
    return patterns && patterns->IsDefaultPattern();
}

StepProgressView* StepBar()
{
    PopupNav* nav = crafting::LevelScreen<PopupNav>();
    return nav ? nav->stepProgressView.Get() : nullptr;
}

void SetStepBar(bool active, float percent)
{
    if (StepProgressView* bar = StepBar())
    {
        bar->SetActive(active);
        bar->SetPercent(percent);
    }
}

void SetStepBarPercent(float percent)
{
    if (StepProgressView* bar = StepBar())
        bar->SetPercent(percent);
}

void ClosePopupGame()
{
    if (PopupGame* game = crafting::LevelScreen<PopupGame>())
        game->Close();
}

void ShowHelpText(GameStep step)
{
    if (PopupGame* game = crafting::LevelScreen<PopupGame>())
        if (HelpTextView* help = game->helpTextView.Get())
            help->SetStep(step);
}

void SetControlPointActive(bool active)
{
    if (ControlPointView* point = Get(&Globals::controlPointView))
        point->SetActive(active);
}

// Stage numbers run one higher than the GameStep value: leaving Hammer (1) reports stage 2
// completed and 3 started. The completed number is also stored as the sub-level reached.
void StageCompletedAndStarted(int completed, int started)
{
    GameData::SubLevelIndex = completed;
    Analytics::StageCompleted(LevelIndex(), completed);
    Analytics::StageStart(LevelIndex(), started);
}

/// The signed angle in (-180, 180] of an Euler angle in [0, 360).
float Signed(float degrees)
{
    // fmod keeps the sign of its input, so both corrections are needed: 350 becomes -10, -190
    // becomes 170, 180 stays, and -180 becomes 180.
    degrees = std::fmod(degrees, 360.f);
    if (degrees > 180.f)
        degrees -= 360.f;
    if (degrees <= -180.f)
        degrees += 360.f;
    return degrees;
}
} // namespace

// The field is written before the event fires, so listeners that ask for the step get the new one.
// The event fires even if the step is unchanged.
void ModelController::SetStep(GameStep step)
{
    _step = step;
    OnStepChanged.Invoke();
}

float ModelController::PercentHammer() const
{
    const ModelView* model = currentModel.Get();
    return model ? model->PercentHammer() : 0.f;
}

float ModelController::PercentReflect() const
{
    const ModelView* model = currentModel.Get();
    return model ? model->PercentReflect() : 0.f;
}

float ModelController::PercentPaint() const
{
    const ModelView* model = currentModel.Get();
    return model ? model->PercentPaint() : 0.f;
}

float ModelController::PercentPod() const
{
    const ModelView* model = currentModel.Get();
    return model ? model->PercentPod() : 0.f;
}

// Scores the size: 1 anywhere between minOkScale and maxOkScale, falling off linearly outside.
// With a band of 0.8 to 1.0, a scale of 0.6 gives 0.6 / 0.8 = 0.75 and a scale of 1.2 gives 1 -
// 0.2 = 0.8.
float ModelController::PercentScale() const
{
    const ModelView* model = currentModel.Get();
    if (!model)
        return 0.f;
    const float s = model->Scale();
    const float min = model->minOkScale;
    const float max = model->maxOkScale;
    if (s < min)
        return 1.f - std::fabs(1.f - s / min);
    if (s > max)
        return 1.f - std::fabs(1.f - s / max);
    return 1.f;
}

// Plain ratio to the perfect scale, not clamped: above 1 means too large, where PercentScale would
// go down again.
float ModelController::PercentScaleRaw() const
{
    const ModelView* model = currentModel.Get();
    return model ? model->Scale() / model->PerfectOkScale() : 0.f;
}

// Growing never counts as passed here, because OnUpdate ends that step itself through
// FinishIncreaseSizeState. Pod passes only with the default pattern, and without a model nothing
// passes.
bool ModelController::IsPassed() const
{
    const ModelView* model = currentModel.Get();
    if (!model)
        return false;
    switch (_step)
    {
    case GameStep::IncreaseSize:
        return false;
    case GameStep::Hammer:
        return model->PassedHammer();
    case GameStep::Polish:
        return model->PassedRefect();
    case GameStep::Paint:
        return model->PassedPaint();
    case GameStep::Pod:
        return IsDefaultPattern();
    case GameStep::Review:
    case GameStep::Test:
        return true;
    }
    return false;
}

// In seconds: the length of the current frame for growing, painting and review, half a second for
// the other steps.
float ModelController::DeltaTimeCheckNext() const
{
    switch (_step)
    {
    case GameStep::IncreaseSize:
    case GameStep::Paint:
    case GameStep::Review:
        return engine::Time::DeltaTime();
    default:
        return 0.5f;
    }
}

// Looks at the first touch only, and answers false when no touch is reported, even if a mouse
// button is down.
bool ModelController::PointerInGame()
{
    if (engine::Input::TouchCount() <= 0)
        return false;
    return !engine::EventSystem::IsPointerOverUiElement(engine::Input::GetTouch(0).fingerId);
}

// Only the frontmost hit counts, so a button covered by another element is not pressed. The search
// goes up through the parents, so a press on a button's label or icon is found too.
bool ModelController::PointerOnButton()
{
    if (engine::Input::TouchCount() <= 0)
        return false;
    const auto hits = engine::EventSystem::RaycastAll(engine::Input::GetTouch(0).position);
    return !hits.empty() && hits.front().isInterface && hits.front().object &&
           hits.front().object->GetComponentInParent<engine::Button>() != nullptr;
}

// levelId is written after Show returns, so handlers of the events raised inside Show still read
// the previous value. OpenTestArea later uses it to find the level.
void ModelController::ShowTemplate()
{
    ::LevelsConfig* levels = Locator() ? Locator()->LevelsConfig() : nullptr;
    if (!levels)
    {
        engine::Console::LogError("ModelController: the scene has no level list");
        return;
    }
    Show(levels->GetLevelModel());
    levelId = levels->CurrentLevelID();
    if (GlowView* glow = Get(&Globals::glowView))
        if (ModelView* model = currentModel.Get())
            glow->SetTarget(model->GetTransform());
}

// Replaces the current model. The reference is cleared before the new instance is made, so a
// template without a ModelView leaves no model at all, and the queries then answer 0 or false.
void ModelController::Show(const engine::TemplateRef& templ)
{
    if (ModelView* old = currentModel.Get())
        engine::SceneObject::Destroy(old->GetSceneObject());
    currentModel = nullptr;
    // Parenting under the tilt transform lets UpdateTilt lean the ball while the spin is applied
    // to the ball itself. Without one the ball hangs directly on the controller.
    engine::Transform* parent = nghieng.Get() ? nghieng.Get() : GetTransform();
    ModelView* model = templ.InstantiateAs<ModelView>(parent);
    if (!model)
    {
        engine::Console::LogError("ModelController: the template \"" + templ.Name() + "\" has no ModelView");
        return;
    }
    // The instance keeps the template's local pose; only its scale starts from nothing.
    defaultLocalRotation = model->GetTransform()->LocalRotation();
    model->GetTransform()->SetLocalScale(Vector3::Zero());
    currentModel = model;
    model->Setup();
    if (PreviewArea* preview = Get(&Globals::previewArea))
        if (OutlineView* outline = preview->OutlineView())
        {
            outline->Setup(model);
            outline->ResetTransform();
        }
    OutlineView* outline = Get(&Globals::outlineView);
    if (outline)
        outline->SetActive(true);
    // The ball does not spin while it grows; NextStep switches the spin on when Hammer begins.
    m_keepRotate = false;
    ShowHelpText(_step);
    SetControlPointActive(false);
    // A duration of 0 makes LerpTo set the pose at once and stop any turn still running from the
    // previous model.
    LerpToVerticle(0.f);
    if (outline)
        outline->Setup(model);
    OnCurrentModelGenerated.Invoke();
    // Comes last, so step listeners find the model set up and its outline in place.
    SetStep(GameStep::IncreaseSize);
}

void ModelController::SetPaintColor(const engine::Color& color)
{
    if (ModelView* model = currentModel.Get())
        model->SetPaintColor(color);
}

void ModelController::SetPartern(engine::Texture* texture)
{
    if (ModelView* model = currentModel.Get())
        model->SetPartern(texture);
}

void ModelController::OnUpdate()
{
    const float dt = engine::Time::DeltaTime();
    // A developer aid that stays on: the Return key finishes the step at once.
    if (engine::Input::GetKeyDown(engine::KeyCode::Return))
    {
        ClearStage();
        NextStep();
    }
    ModelView* model = currentModel.Get();
    // Everything below needs a model, a running game and control; FinishIncreaseSizeState takes
    // control away while its effect plays.
    if (!canControl || !model || !m_playing)
        return;
    GameViewCamera* camera = Get(&Globals::gameViewCamera);
    ControlPointView* controlPoint = Get(&Globals::controlPointView);

    // Decided once at the press and kept for the whole hold, so sliding off a button does not
    // start the growing.
    if (engine::Input::GetMouseButtonDown(0))
        m_pressOnButton = PointerOnButton();
    if (engine::Input::GetMouseButtonDown(0) && PointerInGame())
    {
        pressed = true;
        // Both start points are stored because a drag moves the control point by the pointer's
        // travel instead of jumping to the finger. With the pointer pressed at x = 1 and the
        // control point at 0, dragging to 1.5 asks for 0.5.
        pressMousePos = camera ? camera->ProjectionPoint() : Vector3::Zero();
        pressControlPos = currentControlPos;
        // NextStep calls SetCanWork(false) on the tool of a new step; this is the matching call on
        // a fresh press in the game area.
        if (ToolView* tool = GetCurrentToolView())
            tool->EnableWork();
    }
    if (engine::Input::GetMouseButtonUp(0))
        pressed = false;

    bool dragging = false;
    bool movedRight = false;
    const bool held = engine::Input::GetMouseButton(0);
    if (_step == GameStep::IncreaseSize)
    {
        // Growing takes any hold, over the interface or not, but a press on a button is that
        // button's: growing would hide the trophies button under the finger before its click.
        pressed = held && !m_pressOnButton;
        dragging = pressed;
        if (controlPoint)
            controlPoint->SetActive(false);
    }
    else if (held && pressed)
    {
        // Without a camera the pointer's travel is zero and the control point stays where it was
        // at the press.
        const Vector3 projected = camera ? camera->ProjectionPoint() : pressMousePos;
        const Vector3 point = pressControlPos + (projected - pressMousePos);
        // Must be compared before currentControlPos is overwritten. The unclamped point is used on
        // purpose of the comparison: a finger held to the right of the ball's edge stays ahead of
        // the clamped position, so the Pod step keeps advancing.
        movedRight = point.x > currentControlPos.x;
        currentControlPos = ClampPoint(point);
        if (controlPoint)
            controlPoint->SetActive(_step == GameStep::Hammer || _step == GameStep::Polish ||
                                    _step == GameStep::Paint);
        dragging = true;
    }
    else if (controlPoint)
        controlPoint->SetActive(false);

    // Without a camera the ray starts 10 units before the control point and looks straight along
    // +z.
    const Ray ray = camera ? camera->GetRayFromCameraToPoint(currentControlPos)
                           : Ray(currentControlPos - Vector3(0.f, 0.f, 10.f), Vector3(0.f, 0.f, 1.f));
    if (controlPoint)
        controlPoint->SetRay(ray);

    if (m_keepRotate)
    {
        // Stays 0 when nothing is held, which makes UpdateTilt bring the ball back to level.
        float h = 0.f;
        if (held)
        {
            const Vector3 offset = currentControlPos - model->GetTransform()->Position();
            // Height of the control point above the ball's centre, measured in the tilt
            // transform's own axes so the lean already applied is taken into account.
            h = nghieng.Get() ? nghieng.Get()->InverseTransformDirection(offset).y : offset.y;
        }
        engine::Transform* t = model->GetTransform();
        // Multiplying on the right turns the ball about its own up axis, by rotateSpeed degrees
        // per second.
        t->SetLocalRotation(t->LocalRotation() * Quaternion::AngleAxis(rotateSpeed * dt, Vector3::Up()));
        if (enableNghieng)
            UpdateTilt(h);
    }

    if (_step == GameStep::IncreaseSize && !m_isStepChenging)
    {
        // On the first level both bounds are the perfect scale, so letting go early never ends the
        // step and growth stops at the ideal size. On later levels a release ends it from MinScale
        // on, and holding ends it at MaxScale. A release below the lower bound just waits for the
        // next hold.
        const bool first = LevelIndex() <= 0;
        const float lower = first ? model->PerfectOkScale() : model->MinScale();
        const float upper = first ? model->PerfectOkScale() : model->MaxScale();
        if (dragging)
        {
            IncreaseSize();
            if (model->Scale() >= upper)
                FinishIncreaseSizeState();
        }
        else if (model->Scale() >= lower)
            FinishIncreaseSizeState();
    }
    if (_step == GameStep::Paint && pressed && !m_isStepChenging)
    {
        model->MakePaint(ray);
        // The painted share is scaled by FakePercent and then clamped, so a factor above 1 fills
        // the bar early: with 1.25, a true share of 0.8 would already count as 1.
        OnProgressChanged(std::clamp(model->PercentPaint() * GameData::FakePercent, 0.f, 1.f));
    }
    // Advances only while the drag leads to the right. The default pattern is left out, as
    // IsPassed already reports this step done for it.
    if (_step == GameStep::Pod && movedRight && pressed && !m_isStepChenging && !IsDefaultPattern())
    {
        model->MakePod();
        OnProgressChanged(model->PercentPod());
    }
    // Only the animation and aim are handled here; the progress of these two steps comes back
    // through OnHit. When the drag ends the speed drops to 0 and the last ray is kept.
    if ((_step == GameStep::Hammer || _step == GameStep::Polish) && !m_isStepChenging)
        if (ToolView* tool = GetCurrentToolView())
        {
            tool->SetAnimSpeed(dragging ? 1.f : 0.f);
            if (dragging)
                tool->SetRay(ray, false);
        }
    if (_step == GameStep::Paint && !m_isStepChenging)
        if (SprayView* spray = Get(&Globals::sprayView))
        {
            const bool spraying = dragging && pressed;
            if (spraying)
                spray->SetRay(ray, false);
            // Called on idle frames too, with false, so the spray is switched off as soon as the
            // finger lifts.
            spray->SetSpray(spraying);
        }
    if (_step == GameStep::Review)
    {
        engine::Transform* t = model->GetTransform();
        t->SetLocalRotation(t->LocalRotation() * Quaternion::AngleAxis(rotateSpeed * dt, Vector3::Up()));
    }
}

// Leans the ball by one degree per call, against the sign of h. Offsets up to 0.3 are a dead zone
// in which the lean returns to 0, and a lean of one degree or less goes straight to 0 instead of
// swinging around it.
void ModelController::UpdateTilt(float h)
{
    engine::Transform* tilt = nghieng.Get();
    if (!tilt)
        return;
    const Vector3 euler = tilt->LocalEulerAngles();
    // Euler angles may come back as 350 for a lean of -10; without the conversion the limit below
    // would reject it.
    const float angle = Signed(euler.x);
    float next;
    if (std::fabs(h) > 0.3f)
        next = angle - (h > 0.f ? 1.f : -1.f);
    else if (std::fabs(angle) > 1.f)
        next = angle - (angle > 0.f ? 1.f : -1.f);
    else
        next = 0.f;
    // A step that would reach 30 degrees is dropped, not shortened: at 29 with h below -0.3 the
    // lean stays at 29.
    if (std::fabs(next) < 30.f)
        tilt->SetLocalEulerAngles(Vector3(next, euler.y, euler.z));
}

// Runs once per held frame. The paper unrolls first, and only when it reports being full does the
// ball begin to grow and roll.
void ModelController::IncreaseSize()
{
    const float dt = engine::Time::DeltaTime();
    m_startedPlay = true;
    if (m_isFirstClick)
    {
        m_isFirstClick = false;
        if (PopupNav* nav = crafting::LevelScreen<PopupNav>())
            nav->HideBonusView();
    }
    PaperView* paper = Get(&Globals::paperView);
    if (paper)
    {
        paper->SetMaxXShow(paper->MaxXShow() + 10.f * dt);
        paper->SetMoveX(paper->MoveX() + 2.f * dt);
    }
    ModelView* model = currentModel.Get();
    // Without a paper roll in the scene there is nothing to wait for.
    if (model && (!paper || paper->Fulled()))
    {
        // The same limit as the upper bound in OnUpdate, so clamping to it is what lets the step
        // end there.
        const float limit = LevelIndex() <= 0 ? model->PerfectOkScale() : model->MaxScale();
        // A third of a scale unit per second: growing from 0 to 1 takes three seconds of holding.
        model->SetScale(std::clamp(model->Scale() + dt / 3.f, 0.f, limit));
        GetTransform()->Rotate(Vector3(1.f, 0.f, 0.f), 550.f * dt);
    }
    OnProgressChanged(PercentScale());
}

// Ends the growing step. Control goes off first, so OnUpdate cannot finish the step again during
// the effect; the callback given to NextStepWithFX restores it.
void ModelController::FinishIncreaseSizeState()
{
    pressed = false;
    canControl = false;
    const float score = PercentScale();
    // A size no mark covers gets no notice; the step still moves on.
    if (const ResultMark* mark = GameData::GetResultMarkFromPercent(score))
    {
        if (NotificationView* notices = Get(&Globals::notificationView))
            notices->AddNotice(
                engine::LocalizationManager::GetTranslation(mark->key, false).value_or(mark->name),
                mark->color);
    }
    else
        engine::Console::LogWarning("ModelController: no result mark contains the size score " +
                                    engine::ToText(score));
    // The callback uses the controller directly, which holds because NextStepWithFX runs it only
    // after finding the controller still alive.
    NextStepWithFX([this] { canControl = true; });
}

// Advances the step after the confetti, or at once when there is no effect popup. Restart is
// blocked meanwhile, and m_isStepChenging keeps OnUpdate from working on the step being left.
void ModelController::NextStepWithFX(Action onComplete)
{
    PopupNav* nav = crafting::LevelScreen<PopupNav>();
    if (nav)
        nav->SetInteractableRestart(false);
    ClosePopupGame();
    m_isStepChenging = true;
    // The effect may end after the controller is gone; the reference then resolves to null and
    // nothing happens.
    engine::Ref<ModelController> self(this);
    auto done = [self, onComplete]
    {
        ModelController* controller = self.Get();
        if (!controller)
            return;
        controller->m_isStepChenging = false;
        if (onComplete)
            onComplete();
        if (PopupGame* game = crafting::LevelScreen<PopupGame>())
        {
            // Opened before NextStep, since leaving Review closes this popup again and a later
            // Open would undo that.
            game->Open();
            game->HideNext();
        }
        controller->NextStep();
        if (PopupNav* bar = crafting::LevelScreen<PopupNav>())
            bar->SetInteractableRestart(true);
    };
    if (PopupFx* fx = crafting::LevelScreen<PopupFx>())
        fx->ShowConfetti(done);
    else
        done();
}

// The bar is set first, then a full value clears the surface, and listeners are told last, so they
// read the percentages after the clearing. Further calls at 1 or more clear again.
void ModelController::OnProgressChanged(float percent)
{
    SetStepBarPercent(percent);
    if (percent >= 1.f)
        ClearStage();
    onProgressChanged.Invoke();
}

void ModelController::OnProgressChangedRange(float percent, float percentMin, float percentMax)
{
    SetStepBarPercent(percent);
    if (percentMin <= percent && percent <= percentMax)
        ClearStage();
    onProgressChanged.Invoke();
}

// Acts on the three surface steps and does nothing in the others, so progress reports and the
// Return key may call it in any step.
void ModelController::ClearStage()
{
    ModelView* model = currentModel.Get();
    if (!model)
        return;
    switch (_step)
    {
    case GameStep::Hammer:
        model->ClearHammer();
        break;
    case GameStep::Polish:
        model->ClearPolish();
        break;
    case GameStep::Paint:
        model->ClearPaint();
        break;
    default:
        break;
    }
}

// Null for steps worked without a tool, so callers must test the result.
ToolView* ModelController::GetCurrentToolView() const
{
    switch (_step)
    {
    case GameStep::Hammer:
        return Get(&Globals::hammerView);
    case GameStep::Polish:
        return Get(&Globals::sandPaper);
    case GameStep::Paint:
        return Get(&Globals::sprayView);
    default:
        return nullptr;
    }
}

// Called through the binding made when Hammer starts, once per OnHit, rather than per frame. The
// raw share gets the same FakePercent scaling as painting.
void ModelController::HammerView_OnHammerHit(const Ray& ray)
{
    if (ModelView* model = currentModel.Get())
    {
        model->MakeSmooth(ray);
        OnProgressChanged(std::clamp(model->PercentHammer() * GameData::FakePercent, 0.f, 1.f));
    }
}

void ModelController::SandPaper_OnHit(const Ray& ray)
{
    if (ModelView* model = currentModel.Get())
    {
        model->MakePolish(ray);
        OnProgressChanged(std::clamp(model->PercentReflect() * GameData::FakePercent, 0.f, 1.f));
    }
}

// The second point gives the direction only; no length is passed on, so a hit may lie beyond it.
// The two points must differ for the direction to exist.
ModelView::HitData ModelController::RayPoint(const Vector3& from, const Vector3& to) const
{
    const ModelView* model = currentModel.Get();
    if (!model)
        return {};
    return model->WorldRayToHitData(Ray(from, (to - from).Normalized()));
}

// Tells whether the point lies over the model as seen from the camera, not whether it is inside
// the mesh.
bool ModelController::RayPoint(const Vector3& p) const
{
    const ModelView* model = currentModel.Get();
    if (!model)
        return false;
    GameViewCamera* camera = Get(&Globals::gameViewCamera);
    const Ray ray = camera ? camera->GetRayFromCameraToPoint(p)
                           : Ray(p - Vector3(0.f, 0.f, 10.f), Vector3(0.f, 0.f, 1.f));
    return model->WorldRayToHitData(ray).hit;
}

// Finds the edge of the ball by halving the stretch between a point over it and one beside it,
// until less than 0.1 remains. From a distance of 1 that takes four probes: 0.5, 0.25, 0.125,
// 0.0625. The inner end is returned, so the result stays on the ball's side.
Vector3 ModelController::InterpolateRay(Vector3 pIn, Vector3 pOut) const
{
    while (Vector3::Distance(pIn, pOut) >= 0.1f)
    {
        const Vector3 mid = (pIn + pOut) * 0.5f;
        if (RayPoint(mid))
            pIn = mid;
        else
            pOut = mid;
    }
    return pIn;
}

// Points over the model, or any point without a model, come back unchanged. Others are pulled in
// towards the ball's centre as far as its edge, so a drag cannot leave the ball.
Vector3 ModelController::ClampPoint(const Vector3& p) const
{
    const ModelView* model = currentModel.Get();
    if (!model || RayPoint(p))
        return p;
    return InterpolateRay(model->GetTransform()->Position(), p);
}

// Keeps at most one tool bound: the old handler is removed first, and with no tool in the scene
// nothing is bound. Tool and token are stored together because removal needs both.
void ModelController::BindHit(const engine::Ref<ToolView>& tool, void (ModelController::*handler)(const Ray&))
{
    UnbindHit(m_hitTool);
    ToolView* view = tool.Get();
    if (!view)
        return;
    engine::Ref<ModelController> self(this);
    m_hitTool = tool;
    m_hitToken = view->OnHit.Add(
        [self, handler](const Ray& ray)
        {
            if (ModelController* controller = self.Get())
                (controller->*handler)(ray);
        });
}

// Ignores a tool other than the bound one. A bound tool that no longer exists still has its record
// cleared. Callers may pass m_hitTool itself, so the parameter can be the very field reset here
// and must not be read after that.
void ModelController::UnbindHit(const engine::Ref<ToolView>& tool)
{
    if (ToolView* view = tool.Get(); view && tool == m_hitTool)
        view->OnHit.Remove(m_hitToken);
    if (tool == m_hitTool)
    {
        m_hitTool = nullptr;
        m_hitToken = 0;
    }
}

// Leaves the current step and enters the following one; the part after the switch then runs for
// whichever step resulted, including one set by RunFailTest.
void ModelController::NextStep()
{
    Mediation::ShowInterstitialWithAnalyticsAfterTimer("inside_level");
    Globals* globals = Locator();
    ModelView* model = currentModel.Get();
    bool madePodToReview = false;
    switch (_step)
    {
    case GameStep::IncreaseSize:
        StageCompletedAndStarted(1, 2);
        m_keepRotate = true;
        if (model && model->MeshCollider())
            model->MeshCollider()->SetEnabled(true);
        SetStep(GameStep::Hammer);
        if (PaperView* paper = Get(&Globals::paperView))
            paper->Hide();
        if (GameViewCamera* camera = Get(&Globals::gameViewCamera))
            camera->LerpToBall();
        // Growing rolled the controller's own transform; this turns it back while LerpToHorizontal
        // turns the separate carrier.
        LerpResetRotation();
        if (ToolView* hammer = Get(&Globals::hammerView))
        {
            hammer->Show();
            // Reading through globals needs no test here, since the hammer could only be found
            // with a Globals present.
            BindHit(globals->hammerView, &ModelController::HammerView_OnHammerHit);
        }
        if (OutlineView* outline = Get(&Globals::outlineView))
            outline->SetActive(false);
        LerpToHorizontal(1.f);
        SetStepBar(true, 0.f);
        break;
    case GameStep::Hammer:
        StageCompletedAndStarted(2, 3);
        if (globals)
            UnbindHit(globals->hammerView);
        if (ToolView* hammer = Get(&Globals::hammerView))
            hammer->Hide();
        SetStep(GameStep::Polish);
        if (ToolView* sandPaper = Get(&Globals::sandPaper))
        {
            BindHit(globals->sandPaper, &ModelController::SandPaper_OnHit);
            sandPaper->Show();
        }
        break;
    case GameStep::Polish:
        StageCompletedAndStarted(3, 4);
        // Set before RunFailTest, which hides the current tool: by then that is the spray shown
        // just below, not the sandpaper.
        SetStep(GameStep::Paint);
        if (globals)
            UnbindHit(globals->sandPaper);
        if (ToolView* sandPaper = Get(&Globals::sandPaper))
            sandPaper->Hide();
        if (SprayView* spray = Get(&Globals::sprayView))
            spray->Show();
        SetStepBar(false, 0.f);
        RunFailTest();
        if (RateUsService* review = RateUsService::Current())
            review->TryShowRateUs();
        break;
    case GameStep::Paint:
        StageCompletedAndStarted(4, 5);
        if (model)
            model->GetTransform()->SetLocalRotation(defaultLocalRotation);
        // Without this OnUpdate would spin the ball away from the rest pose just restored.
        m_keepRotate = false;
        if (SprayView* spray = Get(&Globals::sprayView))
            spray->Hide();
        if (PaperPeelView* peel = Get(&Globals::paperPeelView))
        {
            // Both branches level the tilt; with a peel view this is done before the width is
            // taken from the model and the position updated.
            peel->SetActive(true);
            if (engine::Transform* tilt = nghieng.Get())
                tilt->SetLocalRotation(Quaternion::Identity());
            if (model)
                peel->SetWidth(model->MaxSizeBound());
            peel->UpdatePos();
        }
        else if (engine::Transform* tilt = nghieng.Get())
            tilt->SetLocalRotation(Quaternion::Identity());
        SetStep(GameStep::Pod);
        MyVibratorManager::VibrateWhenDoneGame();
        break;
    case GameStep::Pod:
        // Only the completion is reported. Stage 6 starts when Review is left, so time spent in
        // review belongs to no stage.
        Analytics::StageCompleted(LevelIndex(), 5);
        if (PaperPeelView* peel = Get(&Globals::paperPeelView))
            peel->SetActive(false);
        SetStep(GameStep::Review);
        // Marks a Review reached from Pod. RunFailTest also sets Review, and without the flag a
        // default pattern would carry a failed ball on into the test.
        madePodToReview = true;
        break;
    case GameStep::Review:
        GameData::SubLevelIndex = 5;
        SetStep(GameStep::Test);
        Analytics::StageStart(LevelIndex(), 6);
        SetStepBar(true, 0.f);
        ClosePopupGame();
        if (model)
            model->GetTransform()->SetLocalRotation(defaultLocalRotation);
        OpenTestArea();
        break;
    case GameStep::Test:
        break;
    }

    ShowHelpText(_step);
    // Read again, as step listeners have run since the first lookup and may have changed the
    // model.
    model = currentModel.Get();
    if (model)
    {
        const Vector3 p = model->GetTransform()->Position();
        // The next drag starts from the ball's centre, in the plane z = 0.
        currentControlPos = Vector3(p.x, p.y, 0.f);
    }
    if (ToolView* tool = GetCurrentToolView())
    {
        tool->SetCanWork(false);
        if (GameViewCamera* camera = Get(&Globals::gameViewCamera))
            tool->SetRay(camera->GetRayFromCameraToPoint(currentControlPos), true);
    }
    if (PopupGame* game = crafting::LevelScreen<PopupGame>())
        game->HideNext();
    SetStepBarPercent(0.f);
    // With the default pattern there is nothing to stop for, so the second call goes straight from
    // Review to Test.
    if (madePodToReview && _step == GameStep::Review && IsDefaultPattern())
        NextStep();
}

// The ball fails only if all three fall short: size outside the best mark, and both hammering and
// polishing below the star threshold. One good result is enough to go on. Without a config the
// size cannot count as best.
void ModelController::RunFailTest()
{
    const GlobalConfig* config = GlobalConfig::Instance();
    const bool sizeBest =
        config && !config->resultMarks.empty() && config->MarkBest().Contain(PercentScale());
    if (sizeBest || PercentHammer() >= GameData::MIN_PERCENT_TO_GET_STAR ||
        PercentReflect() >= GameData::MIN_PERCENT_TO_GET_STAR)
        return;
    if (ToolView* tool = GetCurrentToolView())
        tool->Hide();
    SetStep(GameStep::Review);
    ClosePopupGame();
    Mediation::ShowInterstitialWithAnalyticsAfterTimer("outside_level");
    if (GameManager* game = Get(&Globals::gameManager))
        game->ShowGameOver();
}

// An unknown levelId gives an empty id, logged as "?", and the search for an area goes on with it.
void ModelController::OpenTestArea()
{
    const ::LevelsConfig* levels = Locator() ? Locator()->LevelsConfig() : nullptr;
    const Level* level = levels && levelId >= 0 && levelId < static_cast<int>(levels->m_levels.size())
                             ? &levels->m_levels[static_cast<size_t>(levelId)]
                             : nullptr;
    const std::string id = level ? level->m_level_id : std::string();
    engine::Console::Log("ModelController: Test of level " + (level ? id : std::string("?")));
    TestAreaManager* manager = Get(&Globals::previewAreaManager);
    if (manager)
        manager->ShowTestArea(id);
    AbstractTestArea* area = manager ? manager->AbstractTestArea() : nullptr;
    if (!area)
    {
        // A level without its area still ends: no stars from the test, the result screen follows on the
        // next frame (not inside this step change).
        engine::Console::LogError("ModelController: no test area for level \"" + id +
                                  "\"; the level finishes with 0 stars from the test");
        StartRoutine(IEFinishWithoutArea());
        return;
    }
    area->Setup(currentModel.Get());
    engine::Ref<ModelController> self(this);
    area->AddOnDone(
        [self](float stars)
        {
            if (ModelController* controller = self.Get())
                controller->OnTestDone(stars);
        });
}

engine::Routine ModelController::IEFinishWithoutArea()
{
    co_await engine::WaitForNextFrame{};
    OnTestDone(0.f);
}

// The test's value is passed on unchanged to ShowResult. The callback copies it and looks up its
// managers when run, so it does not depend on the controller while the progress popup is open.
void ModelController::OnTestDone(float percent)
{
    Analytics::StageCompleted(LevelIndex(), 6);
    auto callback = [percent]
    {
        Mediation::ShowInterstitialWithAnalyticsAfterTimer("outside_level");
        if (GameManager* game = Get(&Globals::gameManager))
            game->ShowResult(percent);
        if (TestAreaManager* manager = Get(&Globals::previewAreaManager))
            manager->HideTestArea();
    };
    if (PopupProgress* progress = crafting::LevelScreen<PopupProgress>())
        progress->Open(callback);
    else
        callback();
}

void ModelController::LerpTo(const Quaternion& rotation, float T)
{
    engine::Transform* carrier = store.Get();
    if (!carrier)
        return;
    // Two routines writing the same transform would pull it back and forth, so the running one is
    // stopped first.
    if (m_lerpStore)
        StopRoutine(m_lerpStore);
    m_lerpStore = {};
    if (T <= 0.f)
    {
        carrier->SetLocalRotation(rotation);
        return;
    }
    m_lerpStore = StartRoutine(IELerpTo(rotation, T));
}

// The rotation is taken by value because the routine outlives the call, and LerpToVerticle and
// LerpToHorizontal pass temporaries.
engine::Routine ModelController::IELerpTo(Quaternion rotation, float T)
{
    engine::Transform* carrier = store.Get();
    const Quaternion start = carrier ? carrier->LocalRotation() : Quaternion::Identity();
    float t = 0.f;
    while (t < T)
    {
        // The carrier is resolved again after each wait, since it may vanish between frames.
        if (engine::Transform* c = store.Get())
            c->SetLocalRotation(Quaternion::Slerp(start, rotation, t / T));
        co_await engine::WaitForNextFrame{};
        t += engine::Time::DeltaTime();
    }
    // The loop ends before its fraction reaches 1: with T = 1 and frames of 0.3 the last one is
    // 0.9. This sets the exact target.
    if (engine::Transform* c = store.Get())
        c->SetLocalRotation(rotation);
    // Clears the handle so that a later LerpTo does not try to stop a finished routine.
    m_lerpStore = {};
}

void ModelController::LerpToVerticle(float T)
{
    LerpTo(Quaternion::AngleAxis(90.f, Vector3::Forward()), T);
}

void ModelController::LerpToHorizontal(float T)
{
    LerpTo(Quaternion::Identity(), T);
}

// Works on the controller's own world rotation and keeps its own handle, so it can run alongside
// LerpTo.
void ModelController::LerpResetRotation()
{
    if (m_lerpReset)
        StopRoutine(m_lerpReset);
    m_lerpReset = StartRoutine(IELerpResetRotation());
}

engine::Routine ModelController::IELerpResetRotation()
{
    const float T = 1.f;
    const Quaternion start = GetTransform()->Rotation();
    float t = 0.f;
    while (t < T)
    {
        GetTransform()->SetRotation(Quaternion::Slerp(start, Quaternion::Identity(), t / T));
        co_await engine::WaitForNextFrame{};
        t += engine::Time::DeltaTime();
    }
    GetTransform()->SetRotation(Quaternion::Identity());
    m_lerpReset = {};
}

void ModelController::DebugXX() const
{
    const ModelView* model = currentModel.Get();
    if (!model)
        return;
    std::string text = "ModelController: vertex colours";
    for (const engine::Color& c : model->Colors())
        text += " (" + engine::ToText(c.r) + ", " + engine::ToText(c.g) + ")";
    engine::Console::Log(text);
}

// Takes the handler off the tool, which may outlive the controller.
void ModelController::OnDestroy()
{
    if (m_hitTool)
        UnbindHit(m_hitTool);
}

// The registered names are separate strings: renaming a member in C++ leaves them as they are, and
// changing a string changes the name the engine sees.
void ModelController::RegisterFields(engine::TypeBuilder<ModelController>& t)
{
    t.Field("onProgressChanged", &ModelController::onProgressChanged);
    t.Field("OnCurrentModelGenerated", &ModelController::OnCurrentModelGenerated);
    t.Field("store", &ModelController::store);
    t.Field("nghieng", &ModelController::nghieng);
    t.Field("rotateSpeed", &ModelController::rotateSpeed);
    t.Field("enableNghieng", &ModelController::enableNghieng);
    t.Field("currentModel", &ModelController::currentModel);
    t.Field("levelId", &ModelController::levelId);
    t.Field("OnStepChanged", &ModelController::OnStepChanged);
    t.Property("Step", &ModelController::Step);
    t.Property("Playing", &ModelController::Playing);
    t.Property("IsPassed", &ModelController::IsPassed);
    t.Method("NextStep", &ModelController::NextStep);
    t.Method("ShowTemplate", &ModelController::ShowTemplate);
}
