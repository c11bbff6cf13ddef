#pragma once

#include "core/ui/RippleBase.h"
#include "engine/content/SceneEvent.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

/// A plain pulsing button: a click raises onClick.
class RippleButton : public RippleBase
{
  public:
    /// Raised by a click.
    engine::SceneEvent<> onClick;

    /// Takes over the content calls of the click event of an ordinary button on the same object.
    void CopyFromButton();

    static void RegisterFields(engine::TypeBuilder<RippleButton>& t);

  protected:
    void OnClicked() override { onClick.Invoke(); }
};
