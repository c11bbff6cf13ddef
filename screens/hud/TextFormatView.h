#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

/// A text template: the places {0}, {1}, ... of format filled with the inputs.
class TextFormatView : public engine::Component
{
  public:
    /// The format with every {i} replaced by inputs[i], written to the text when one is set.
    std::string SetString(const std::vector<std::string>& inputs);

    static void RegisterFields(engine::TypeBuilder<TextFormatView>& t);

    std::string format;
    engine::Ref<engine::Text> textView;
};
