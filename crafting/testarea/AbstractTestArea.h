#pragma once

#include "engine/content/AnimationCurve.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/MulticastEvent.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"

class BallView;
class InputController;
class ModelView;

/// Root of every test-area template: the hand-over of the crafted model into the area's ball, the
/// tutorial overlay and the finishing sequence (stars, trophy, save, feedback, OnDone). The kinds add
/// their play and their star rule.
class AbstractTestArea : public engine::Component
{
  public:
    /// Seconds before a tutorial asked for without force opens.
    static constexpr float TutorialDelay = 3.f;
    /// A work score at or above this earns a bonus star with the trophy.
    static constexpr float WorkBonusThreshold = 0.98f;

    using DoneEvent = engine::MulticastEvent<float>;

    /// This kind's stars, 0..2.
    virtual float TotalStars() const = 0;
    /// Where the ball rests; the world position of the ball view.
    virtual engine::Vector3 DefaultPosition() const;
    /// Subscribes to input and targets (on enabling).
    virtual void Initialize() = 0;
    /// Undoes Initialize (on disabling).
    virtual void DeInitialize() = 0;

    /// Makes the ball kinematic, then moves the model in.
    void Setup(ModelView* modelView);
    /// Opens the test tutorial at once (force) or after TutorialDelay; nothing once the area ended.
    void ShowTutorial(bool force);
    /// Drops the pending tutorial openings and closes the tutorial.
    void HideTutorial();
    /// The finishing sequence; runs once per area (later calls are ignored).
    void OnLevelFinish(float stars);
    /// Builds the trophy record, hands it to the trophy room and forces the game save.
    void SaveTrophy();
    /// ceil(TotalStars) plus one per work score at or above WorkBonusThreshold; a non-finite area
    /// value counts as 0.
    int GetStarsCount() const;

    DoneEvent::Token AddOnDone(DoneEvent::Handler handler) { return OnDone.Add(std::move(handler)); }
    void RemoveOnDone(DoneEvent::Token token) { OnDone.Remove(token); }

    ::InputController* InputController() const { return m_inputController.Get(); }
    ::BallView* Ball() const { return ballView.Get(); }
    bool IsLevelEnded() const { return m_isLevelEnded; }
    /// True once OnLevelFinish has started (the throw sets m_isLevelEnded earlier).
    bool IsFinishing() const { return m_isFinishing; }

    static void RegisterFields(engine::TypeBuilder<AbstractTestArea>& t);

    engine::Ref<::InputController> m_inputController;
    engine::Ref<::BallView> ballView;
    /// Only its pose and the pixels-per-unit of its CameraScale are used.
    engine::Ref<engine::Camera> camView;
    bool m_isUsingBallScaleAndRotation = false;
    bool m_useFog = true;
    /// Hands the model over at once, without the drop.
    bool m_moveForce = false;
    engine::Vector3 m_startPositionOffset{0.f, 15.f, 0.f};
    float m_movingTime = 1.f;
    /// Ease of the drop; linear when it has no keys.
    engine::AnimationCurve m_animationCurve;
    bool m_isStarsCalculationCompleted = false;
    bool m_isLevelEnded = false;
    /// Raised once with the stars, after the feedback effect of the finish.
    DoneEvent OnDone;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The drop: glow hidden, camera to camView, then the tween (or at once with m_moveForce).
    virtual void MoveBall(ModelView* model);
    /// The ball takes the model's look and the play begins.
    virtual void OnBallMoved(ModelView* model, bool changeTransform);

    /// Switches the area's input on or off (no-op without an input controller).
    void SetInputActive(bool active);

  private:
    void RaiseDone(float stars);

    bool m_isFinishing = false;
};
