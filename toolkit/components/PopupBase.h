#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra
{

class PopupManager;

/// A popup that opens with a short zoom and tells its subclass its four phases: showing, shown,
/// hiding, hidden. Closed means its object is inactive.
class PopupBase : public engine::Component
{
  public:
    /// Scale at which the zoom starts (opening) or ends (closing).
    static constexpr float ClosedScale = 0.85f;
    /// Seconds of the zoom.
    static constexpr float ZoomTime = 0.1f;

    /// The manager that owns the popup (optional).
    engine::Ref<PopupManager> manager;

    /// The popup exists and its object is active.
    bool IsActive() const;

    /// Activates the object, tells OnShowing and zooms in from 0.85 to 1 in 0.1 s; then OnShown.
    void Open();
    /// Tells OnHiding and zooms out from 1 to 0.85; then deactivates, tells OnHidden and the manager.
    void Close();
    /// Deactivates the object without telling a phase.
    void InitClose();
    /// Covered by another popup: deactivates and tells OnHidden (no zoom).
    void HideOnOverlay();
    /// Uncovered again: activates and tells OnShown (no zoom).
    void ReturnFromOverlay();
    /// A wait for routines that ends once the popup is no longer active.
    engine::WaitUntil WaitUntilClosed() const;

    static void RegisterFields(engine::TypeBuilder<PopupBase>& t);

  protected:
    virtual void OnShowing() = 0;
    virtual void OnShown() = 0;
    virtual void OnHiding() = 0;
    virtual void OnHidden() = 0;
};

} // namespace TamselExtra
