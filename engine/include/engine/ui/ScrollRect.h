#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine
{

/// A scroll view: a content rectangle dragged inside a viewport that clips it (drawing and pointer
/// hits), with inertia after release and an elastic or clamped stop at the ends. Positions are
/// normalised: 0 shows the content's left or bottom end, 1 its right or top end.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler
{
  public:
    ~ScrollRect() override;

    /// What happens past the ends.
    enum class MovementType
    {
        Unrestricted, ///< nothing stops the content
        Elastic,      ///< it may go past and springs back
        Clamped       ///< it stops at the ends
    };

    /// The rectangle that scrolls (null: nothing scrolls).
    RectTransform* Content() const { return m_content.Get(); }
    void SetContent(RectTransform* content) { m_content = content; }
    /// The clipping window (null: this object's rectangle).
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { m_viewport = viewport; }
    /// Scrolls along x.
    bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool on) { m_horizontal = on; }
    /// Scrolls along y.
    bool Vertical() const { return m_vertical; }
    void SetVertical(bool on) { m_vertical = on; }
    /// The end behaviour.
    MovementType GetMovementType() const { return m_movementType; }
    void SetMovementType(MovementType t) { m_movementType = t; }
    /// Seconds the elastic spring takes to bring the content back.
    float Elasticity() const { return m_elasticity; }
    void SetElasticity(float seconds) { m_elasticity = seconds; }
    /// Whether the content keeps moving after release.
    bool Inertia() const { return m_inertia; }
    void SetInertia(bool on) { m_inertia = on; }
    /// Fraction of the speed kept after one second of unscaled time (0..1).
    float DecelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float rate) { m_decelerationRate = rate; }
    /// Speed of the content, canvas units per second.
    Vector2 Velocity() const { return m_velocity; }
    void SetVelocity(Vector2 v) { m_velocity = v; }
    /// Scrollbars driven by and driving the position (null: none).
    Scrollbar* HorizontalScrollbar() const { return m_horizontalScrollbar.Get(); }
    void SetHorizontalScrollbar(Scrollbar* bar);
    Scrollbar* VerticalScrollbar() const { return m_verticalScrollbar.Get(); }
    void SetVerticalScrollbar(Scrollbar* bar);

    /// Position 0..1 on both axes (values outside while elastically past an end).
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    /// Raised with the normalised position whenever the content moved.
    SceneEvent<Vector2>& OnValueChanged() { return m_onValueChanged; }
    /// Stops inertia at once.
    void StopMovement() { m_velocity = {}; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    static void RegisterFields(TypeBuilder<ScrollRect>& t);

  protected:
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;

  private:
    Rect ContentBoundsInViewport() const;
    Vector2 Overshoot(Vector2 delta) const;
    void MoveContent(Vector2 anchoredPosition);
    void SyncScrollbars();
    void ListenToScrollbars();
    void StopListeningToScrollbars();
    bool LocalPoint(Vector2 screen, Vector2& local) const;

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    Ref<Scrollbar> m_horizontalScrollbar;
    Ref<Scrollbar> m_verticalScrollbar;
    SceneEvent<Vector2> m_onValueChanged;

    Vector2 m_velocity{};
    bool m_dragging = false;
    Vector2 m_pointerStart{};
    Vector2 m_contentStart{};
    Vector2 m_previousPosition{};
    int m_barListenerH = 0;
    int m_barListenerV = 0;
    bool m_updatingBars = false;
};

} // namespace engine
