/*
 * Turns a tap into opening a link: OnPointerClick picks the text, asks it for the link at the
 * tapped point and passes a non-empty result to Application::OpenURL.
 */
#include "services/consent/ClickableLink.h"

#include "engine/object/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

namespace GDPR
{

void ClickableLink::RegisterFields(engine::TypeBuilder<ClickableLink>& t)
{
    t.Field("text", &ClickableLink::text);
}

void ClickableLink::OnPointerClick(engine::PointerEventData& data)
{
    // Without an assigned text the lookup runs on each tap.
    engine::Text* target = text ? text.Get() : GetSceneObject()->GetComponent<engine::Text>();
    if (!target)
        return;
    // The text maps the point through its canvas's camera itself.
    const std::string link = target->FindLinkAt(data.position);
    if (!link.empty())
        engine::Application::OpenURL(link);
}

} // namespace GDPR
