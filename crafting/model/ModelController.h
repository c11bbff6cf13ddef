#pragma once

#include "crafting/model/GameStep.h"
#include "crafting/model/ModelView.h"
#include "engine/content/SceneEvent.h"
#include "engine/content/TemplateRef.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/MulticastEvent.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/Texture.h"
#include "engine/time/Routine.h"

#include <functional>

class ToolView;

/// The step machine of the crafted model: owns the level's model instance and moves it through the
/// crafting steps. Every frame it reads the pointer, keeps the control point on the model, drives the
/// step's tool and reports its progress; NextStep performs every transition (tools, hit handlers,
/// camera and rotation, the analytics sub-levels, the interstitial attempt, the fail test after
/// polishing, the hand-over to the test area).
class ModelController : public engine::Component
{
  public:
    using Action = std::function<void()>;

    ModelView* CurrentModel() const { return currentModel.Get(); }
    /// True while a model instance exists.
    bool ShowingModel() const { return currentModel.Get() != nullptr; }
    /// The current step; the setter stores it and raises OnStepChanged.
    GameStep Step() const { return _step; }
    void SetStep(GameStep step);
    /// The current step; its setter stores without raising.
    GameStep CurrentStep() const { return _step; }
    void SetCurrentStep(GameStep step) { _step = step; }

    /// Set on the first growing frame of a level.
    bool StartedPlay() const { return m_startedPlay; }
    void SetStartedPlay(bool started) { m_startedPlay = started; }
    /// The model spins while the pointer works on it.
    bool KeepRotate() const { return m_keepRotate; }
    void SetKeepRotate(bool keep) { m_keepRotate = keep; }
    /// Step work and input are handled only while true.
    bool Playing() const { return m_playing; }
    void SetPlaying(bool playing) { m_playing = playing; }
    /// False from the end of growing until its confetti has played.
    bool CanControl() const { return canControl; }
    /// True while the confetti between two steps plays.
    bool IsStepChanging() const { return m_isStepChenging; }

    // The model's scores (0 without a model).
    float PercentHammer() const;
    float PercentReflect() const;
    float PercentPaint() const;
    float PercentPod() const;
    /// 1 inside the size band [minOkScale, maxOkScale], falling off linearly outside it.
    float PercentScale() const;
    /// Scale divided by PerfectOkScale.
    float PercentScaleRaw() const;
    /// Whether the current step's work is done (Pod: exactly when the default pattern is chosen).
    bool IsPassed() const;
    /// The level flow's polling period: one frame in IncreaseSize, Paint and Review, else 0.5 s.
    float DeltaTimeCheckNext() const;
    /// A touch exists (the held mouse counts) and the first is not over an interface element.
    static bool PointerInGame();
    /// The first touch is over an interface button (the topmost element hit is one or inside one).
    static bool PointerOnButton();

    /// Shows the model of the level the level list chooses.
    void ShowTemplate();
    /// Replaces the current model by an instance of a ModelView template.
    void Show(const engine::TemplateRef& templ);
    /// Forwarded to the current model when there is one (the colour and pattern skin views).
    void SetPaintColor(const engine::Color& color);
    void SetPartern(engine::Texture* texture);

    /// Performs the transition out of the current step.
    void NextStep();
    /// Plays the confetti, then NextStep; onComplete (may be null) runs first.
    void NextStepWithFX(Action onComplete = nullptr);
    /// Progress report of the current step: the step bar, the stage cleared at 1, onProgressChanged.
    void OnProgressChanged(float percent);
    /// As OnProgressChanged, but the stage is cleared when percentMin <= percent <= percentMax.
    void OnProgressChangedRange(float percent, float percentMin, float percentMax);
    /// Completes the current step's work on every vertex (Hammer, Polish, Paint).
    void ClearStage();
    /// One frame of growing.
    void IncreaseSize();
    /// Ends growing: the size notice, then the confetti and the next step.
    void FinishIncreaseSizeState();
    /// The tool of the step (Hammer, Polish, Paint); null otherwise.
    ToolView* GetCurrentToolView() const;
    void HammerView_OnHammerHit(const engine::Ray& ray);
    void SandPaper_OnHit(const engine::Ray& ray);
    /// The point when the camera ray toward it hits the model, else the last point toward the model's
    /// centre that does (bisection down to 0.1).
    engine::Vector3 ClampPoint(const engine::Vector3& p) const;
    /// Whether the camera ray toward p hits the model.
    bool RayPoint(const engine::Vector3& p) const;
    /// The model hit of the ray from `from` toward `to`.
    ModelView::HitData RayPoint(const engine::Vector3& from, const engine::Vector3& to) const;
    engine::Vector3 InterpolateRay(engine::Vector3 pIn, engine::Vector3 pOut) const;
    /// The test area's end (its stars, 0 to 2): the last sub-level, the progress screen, the result.
    void OnTestDone(float percent);

    // Rotation routines of the carrier `store` (and of this object for the reset).
    void LerpTo(const engine::Quaternion& rotation, float T);
    void LerpToVerticle(float T);
    void LerpToHorizontal(float T);
    void LerpResetRotation();
    /// Logs the model's vertex colours (a developer aid).
    void DebugXX() const;

    /// Raised after every progress report of the current step.
    engine::SceneEvent<> onProgressChanged;
    /// Raised whenever the step changes through the Step setter or a transition.
    engine::SceneEvent<> OnStepChanged;
    /// Raised once Show has set up a new model instance.
    engine::SceneEvent<> OnCurrentModelGenerated;

    static void RegisterFields(engine::TypeBuilder<ModelController>& t);

    /// Carrier turned between upright (growing) and lying (the other steps).
    engine::Ref<engine::Transform> store;
    /// Tilt carrier; parent of the model instance.
    engine::Ref<engine::Transform> nghieng;
    /// Spin of the model, degrees per second.
    float rotateSpeed = 90.f;
    bool enableNghieng = true;
    engine::Ref<ModelView> currentModel;
    /// Index into the level list of the level being played.
    int levelId = 0;
    engine::Quaternion defaultLocalRotation = engine::Quaternion::Identity();
    engine::Vector3 pressMousePos;
    engine::Vector3 pressControlPos;
    engine::Vector3 currentControlPos;
    bool pressed = false;
    bool canControl = true;

  protected:
    void OnUpdate() override;
    void OnDestroy() override;

  private:
    engine::Routine IELerpTo(engine::Quaternion rotation, float T);
    engine::Routine IELerpResetRotation();
    void UpdateTilt(float h);
    void BindHit(const engine::Ref<ToolView>& tool, void (ModelController::*handler)(const engine::Ray&));
    void UnbindHit(const engine::Ref<ToolView>& tool);
    void RunFailTest();
    void OpenTestArea();
    engine::Routine IEFinishWithoutArea();

    GameStep _step = GameStep::IncreaseSize;
    bool m_isStepChenging = false;
    bool m_isFirstClick = true;
    bool m_pressOnButton = false; // the mouse went down on an interface button
    bool m_startedPlay = false;
    bool m_keepRotate = true;
    bool m_playing = false;
    engine::RoutineHandle m_lerpStore;
    engine::RoutineHandle m_lerpReset;
    engine::Ref<ToolView> m_hitTool;
    engine::MulticastEvent<const engine::Ray&>::Token m_hitToken{};
};
