#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine
{

/// A selectable that raises OnClick when pressed and released on it while interactable.
class Button : public Selectable, public IPointerClickHandler
{
  public:
    /// Raised on each click.
    SceneEvent<>& OnClick() { return m_onClick; }

    void OnPointerClick(PointerEventData& data) override;

    static void RegisterFields(TypeBuilder<Button>& t);

  private:
    SceneEvent<> m_onClick;
};

} // namespace engine
