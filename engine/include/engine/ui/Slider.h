#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine
{

/// A value between a minimum and a maximum chosen by pressing or dragging along the slider: a fill
/// rectangle grows to the value and a handle sits at it (both optional, anchored by the slider).
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler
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

    /// The value, MinValue..MaxValue (whole when WholeNumbers).
    float Value() const;
    /// Sets the value (clamped, rounded when whole); OnValueChanged is raised when it changes.
    void SetValue(float value);
    /// Sets the value without raising OnValueChanged.
    void SetValueWithoutNotify(float value);
    /// The value as 0..1 of the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    /// Lower end.
    float MinValue() const { return m_minValue; }
    void SetMinValue(float v);
    /// Upper end.
    float MaxValue() const { return m_maxValue; }
    void SetMaxValue(float v);
    /// Only whole values.
    bool WholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool whole);
    /// Which way the value grows.
    Direction GetDirection() const { return m_direction; }
    void SetDirection(Direction d);
    /// The rectangle stretched from the start to the value (null: none).
    RectTransform* FillRect() const { return m_fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    /// The rectangle placed at the value (null: none).
    RectTransform* HandleRect() const { return m_handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);
    /// Raised with the new value.
    SceneEvent<float>& OnValueChanged() { return m_onValueChanged; }

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

    static void RegisterFields(TypeBuilder<Slider>& t);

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

    float m_minValue = 0.f;
    float m_maxValue = 1.f;
    bool m_wholeNumbers = false;
    float m_value = 0.f;
    Direction m_direction = Direction::LeftToRight;
    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
    SceneEvent<float> m_onValueChanged;
};

} // namespace engine
