#pragma once

#include "core/pool/ObjPooler.h"
#include "engine/content/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

#include <string>

/// A pooled floating notice; its animation switches it on at its start and back to the pool at its
/// end.
class ANoticeView : public ObjPooler
{
  public:
    /// Sets the text, then switches the notice on.
    void SetMessage(const std::string& message);
    /// The text's colour.
    void SetColor(engine::Color color);
    /// Animation event at the start: switched on.
    void InvokeOnStart();
    /// Animation event at the end: switched off, back to the pool.
    void InvokeOnDone();

    static void RegisterFields(engine::TypeBuilder<ANoticeView>& t);

    engine::Ref<engine::Text> textView;
};
