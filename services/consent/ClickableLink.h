#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine
{
class Text;
}

namespace GDPR
{

/// Opens the address of the rich-text link under a tap of its text in the system browser; a tap
/// beside every link opens nothing.
class ClickableLink : public engine::Component, public engine::IPointerClickHandler
{
  public:
    static void RegisterFields(engine::TypeBuilder<ClickableLink>& t);

    void OnPointerClick(engine::PointerEventData& data) override;

    /// The text whose links open; this object's own text when unset.
    engine::Ref<engine::Text> text;
};

} // namespace GDPR
