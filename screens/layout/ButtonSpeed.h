#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

#include <string>

/// The game-speed button: each press adds 1 to the game speed (which alternates 1 and 2) and shows it.
class ButtonSpeed : public engine::Component
{
  public:
    static constexpr const char* Placeholder = "{X}";

    void OnClick();

    static void RegisterFields(engine::TypeBuilder<ButtonSpeed>& t);

    engine::Ref<engine::Text> textView;
    /// The text with "{X}" where the speed goes.
    std::string format = "x{X}";
};
