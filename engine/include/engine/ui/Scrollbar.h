#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine
{

/// A bar with a handle whose length is Size (0..1 of the bar) and whose place is Value (0..1); the
/// player drags the handle or presses the bar. A scroll view drives and reads it.
class Scrollbar : public Selectable,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler
{
  public:
    /// Which way the value grows.
    enum class Direction
    {
        LeftToRight,
        RightToLeft,
        BottomToTop,
        TopToBottom
    };

    /// Position 0..1.
    float Value() const { return m_value; }
    /// Sets the position (clamped, snapped to steps); OnValueChanged is raised when it changes.
    void SetValue(float value);
    /// Sets the position without raising OnValueChanged.
    void SetValueWithoutNotify(float value);
    /// Handle length as a fraction of the bar, 0..1.
    float Size() const { return m_size; }
    void SetSize(float size);
    /// Number of distinct positions (0 or 1: continuous).
    int NumberOfSteps() const { return m_numberOfSteps; }
    void SetNumberOfSteps(int steps);
    /// Which way the value grows.
    Direction GetDirection() const { return m_direction; }
    void SetDirection(Direction d);
    /// The handle (null: none); anchored inside its parent, the sliding area.
    RectTransform* HandleRect() const { return m_handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);
    /// Raised with the new position.
    SceneEvent<float>& OnValueChanged() { return m_onValueChanged; }

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

    static void RegisterFields(TypeBuilder<Scrollbar>& t);

  protected:
    void OnEnable() override;

  private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(Vector2 screenPoint);
    int Axis() const
    {
        return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1;
    }
    bool Reversed() const
    {
        return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
    }

    Ref<RectTransform> m_handleRect;
    Direction m_direction = Direction::LeftToRight;
    float m_value = 0.f;
    float m_size = 0.2f;
    int m_numberOfSteps = 0;
    SceneEvent<float> m_onValueChanged;
    Vector2 m_grabOffset{}; // handle-local point the pointer holds while dragging
};

} // namespace engine
