#pragma once

namespace engine
{

struct PointerEventData;

// A component receives pointer events by implementing these; an event goes to the handlers of the
// object under the pointer, or of its nearest ancestor that has one.

/// The pointer came over the element (a finger: when it went down on it).
class IPointerEnterHandler
{
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};

/// The pointer left the element (a finger: when it went up).
class IPointerExitHandler
{
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};

/// The pointer went down on the element.
class IPointerDownHandler
{
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

/// The pointer that went down on the element went up (wherever it is now).
class IPointerUpHandler
{
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

/// The pointer went down and up on the same element without a drag taking it over.
class IPointerClickHandler
{
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

/// A drag may start from this press (sent at pointer down to the drag handler).
class IInitializePotentialDragHandler
{
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

/// The pointer moved past the drag threshold while down.
class IBeginDragHandler
{
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

/// The pointer moved while dragging (every frame it moved).
class IDragHandler
{
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

/// The dragging pointer went up.
class IEndDragHandler
{
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

} // namespace engine
