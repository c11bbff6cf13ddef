#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/MulticastEvent.h"
#include "engine/object/Component.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/physics/ITriggerListener.h"

class BallView;

namespace engine
{
class SceneObject;
}

/// A thing in a test area that notices the ball, reacts and reports its stars to the area.
class LevelTarget : public engine::Component,
                    public engine::ITriggerListener,
                    public engine::ICollisionListener
{
  public:
    /// The area's report channel: (stars, isFinalAffected).
    using CullbackEvent = engine::MulticastEvent<float, bool>;

    int StarsAmount() const { return m_starsAmount; }
    /// Whether this target counts for the star rule; the base: touched by the ball.
    virtual bool IsAffected() const { return m_isAffected; }
    /// Any contact; with a ball the first time, OnBallInteracted.
    virtual void OnInteracted(BallView* ball);
    /// The first ball contact: affected, the scene event, then the report.
    virtual void OnBallInteracted(BallView* ball);

    /// The BallView on this object or one of its parents; null when none.
    static BallView* FindBall(engine::SceneObject* object);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void RegisterFields(engine::TypeBuilder<LevelTarget>& t);

    int m_starsAmount = 1;
    /// A hit here settles the area's stars display.
    bool m_isFinalAffected = false;
    engine::SceneEvent<> m_eventOnStart;
    engine::SceneEvent<> m_eventBallInteracted;
    bool m_isAffected = false;
    CullbackEvent Cullback;

  protected:
    /// The creation hook: raises m_eventOnStart. Kinds that override it call this one.
    void OnCreate() override;
};
