#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

#include <string>

/// A label and a value text.
class LabelValueView : public engine::Component
{
  public:
    /// The label text shows label, the value text shows value (its layout rebuilt at once).
    void SetText(const std::string& value);

    static void RegisterFields(engine::TypeBuilder<LabelValueView>& t);

    engine::Ref<engine::Text> labelTextView;
    engine::Ref<engine::Text> valueTextView;
    std::string label;
};
