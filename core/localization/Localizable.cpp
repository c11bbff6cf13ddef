/*
 * Keeps members filled with translations for as long as the component is enabled. OnCreate
 * resolves the members; OnEnable subscribes to language changes and writes all targets, and each
 * change event writes them again until OnDisable unsubscribes. Localize looks every key up afresh
 * and passes the value through the target's converter, so no translation is cached here.
 */
#include "core/localization/Localizable.h"

#include "core/events/EventDispatcher.h"
#include "core/localization/LocaleEntry.h"
#include "core/localization/Localizer.h"
#include "core/utils/Logger.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/SceneObject.h"

namespace
{
// After the listeners of lower priority numbers.
constexpr int kListenerPriority = 100;

// Adding and removing both build their handler here, which keeps owner and name equal in the two
// calls.
EventDispatcher::Handler ChangedHandler(Localizable* owner)
{
    return EventDispatcher::Handler(owner, "Localizable.OnLanguageChanged",
                                    [owner](Velmar::EventType, const std::any&) { owner->Localize(); });
}

std::string NameOf(const engine::Ref<engine::SceneObject>& object)
{
    return object ? object->Name() : std::string();
}
} // namespace

void Localizable::Target::RegisterFields(engine::TypeBuilder<Target>& t)
{
    t.Field("key", &Target::key);
    t.Field("target", &Target::target);
    t.Field("converter", &Target::converter);
}

void Localizable::RegisterFields(engine::TypeBuilder<Localizable>& t)
{
    t.Field("targets", &Localizable::targets);
    t.Method("Localize", &Localizable::Localize);
    t.Method("RebindTarget", &Localizable::RebindTarget);
}

void Localizable::OnCreate()
{
    RebindTarget();
}

void Localizable::OnEnable()
{
    EventDispatcher::Instance().AddListener(Velmar::EventType::LanguageChanged, ChangedHandler(this),
                                            kListenerPriority);
    // A language change while disabled does not reach this component, so the targets are written
    // again at each enabling.
    Localize();
}

void Localizable::OnDisable()
{
    EventDispatcher::Instance().RemoveListener(Velmar::EventType::LanguageChanged, ChangedHandler(this));
}

// Resolving does not write anything: after a rebind at run time, Localize has to be called for the
// members to receive their translations.
void Localizable::RebindTarget()
{
    for (Target& t : targets)
    {
        t.gameObject = GetSceneObject();
        t.target.Init();
    }
}

void Localizable::Localize()
{
    // A missing localizer does not end the method early; each valid target is then reported as
    // having no translation.
    const Localizer* localizer = Localizer::Instance();
    for (const Target& t : targets)
    {
        if (!t.target.IsValid())
        {
            Logger::Error("Target is not valid (key=" + t.key + ", gameObject=" + NameOf(t.gameObject) + ")");
            continue;
        }
        const LocaleEntry* entry = localizer ? localizer->Get(t.key) : nullptr;
        if (!entry)
        {
            Logger::Error("No translation (key=" + t.key + ", gameObject=" + NameOf(t.gameObject) + ")");
            continue;
        }
        t.target.SetValue(t.converter.Convert(entry->Value()));
    }
}
