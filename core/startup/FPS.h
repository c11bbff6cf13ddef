#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"

#include <string>

/// Frame-rate display: a smoothed frame time shown as whole frames per second. Until the interface
/// layer exists the shown text is kept here (Text()).
class FPS : public engine::Component
{
  public:
    static void RegisterFields(engine::TypeBuilder<FPS>& t);

    void Show();
    void Hide();
    void Toggle();
    /// The text shown now.
    const std::string& Text() const { return text; }

    float deltaTime = 0;

  protected:
    void OnUpdate() override;

  private:
    std::string text;
};
